#pragma once
// The in-mission cash counter: the cash display (GamePlayStatsManager on the same object)
// starts at the player's stored cash, and each kill the placement manager counts is counted
// onto it with the cash a kill pays at the mission's end (the mission-complete screen's
// killAmount, else cashPerKill), so the player sees the pay grow as the mission goes. It stores
// nothing: the mission-complete screen settles the cash.

#include "platform/engine/Registry.h"

namespace trifront {

class GamePlayStatsManager;
class LevelPlacementManager;

class MissionCashCounter : public Component {
  TRIFRONT_COMPONENT(MissionCashCounter)
 public:
  int cashPerKill = 0;  // used when the scene has no mission-complete screen to ask

  void OnStart() override;
  void OnUpdate() override;

  int PayPerKill() const { return payPerKill; }

 private:
  Handle<GamePlayStatsManager> stats;
  Handle<LevelPlacementManager> placement;
  int seenKills = 0;
  int payPerKill = 0;
};

}  // namespace trifront
