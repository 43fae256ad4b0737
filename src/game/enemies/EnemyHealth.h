#pragma once
// The health of the game's soldiers: the AI package's health with the game's reaction to a
// hit (the health bar) and its death sequence (body, dropped gun, death sound, the level's
// counters, then the campaign's kill count, achievements, voice-over and weapon pick-up).
// It also hangs the level's gunfire sound on the soldier's guns.
//
// The package runs OnDeath once however many rounds of a burst arrive in the frame of the
// death, so a kill is counted once.

#include "platform/ai/SoldierHealth.h"

namespace trifront {

class EnemyController;
class LevelPlacementManager;

class EnemyHealth : public SoldierHealth {
  TRIFRONT_COMPONENT(EnemyHealth)
 public:
  static constexpr int kAnnihilatorKills = 70;
  static constexpr int kGladiatorKills = 200;

  Handle<EnemyController> enemyWrapper;          // on the same object, found when created
  Handle<LevelPlacementManager> levelPlacement;  // the mission's, found when created

  void OnCreate() override;

 protected:
  void OnHitTaken(const fps::Hit& hit) override;
  void OnDeath() override;

 private:
  void CampaignKill();
};

}  // namespace trifront
