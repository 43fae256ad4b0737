#pragma once
// Where the local game service draws its achievements and leaderboard screens in a window.
// The UI layer implements it; a run without a UI has none and only counts the openings.

#include "platform/sdk/GameServicesRecord.h"

#include <vector>

namespace trifront {

class GameServicesPresenter {
 public:
  virtual ~GameServicesPresenter() = default;
  virtual void ShowAchievements(const std::vector<AchievementRecord>& achievements) = 0;
  virtual void ShowLeaderboards(const std::vector<ScoreRecord>& scores) = 0;
};

}  // namespace trifront
