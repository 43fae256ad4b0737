#pragma once
// Where the local game service draws its achievements and leaderboard screens in a window.
// The UI layer implements it; a run without a UI has none and only counts the openings.

#include <string>
#include <vector>

namespace trifront {

// One line of a service screen: an achievement (done: unlocked) or a leaderboard (done: it
// has a score, which detail gives).
struct ServiceScreenRow {
  std::string title;
  std::string detail;
  bool done = false;
};

class GameServicesPresenter {
 public:
  virtual ~GameServicesPresenter() = default;
  virtual void ShowAchievements(const std::vector<ServiceScreenRow>& rows) = 0;
  virtual void ShowLeaderboards(const std::vector<ServiceScreenRow>& rows) = 0;
};

}  // namespace trifront
