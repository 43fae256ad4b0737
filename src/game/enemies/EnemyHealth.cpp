/*
 * Connects a soldier's hits and death to the rest of the game. OnCreate finds the EnemyController
 * and the level's counters and hooks the guns; OnHitTaken then shows the bar, and OnDeath runs the
 * death sequence. The sequence updates the level for every mode, but only the campaign goes on to
 * CampaignKill, which saves the kill count. Handles that stay empty just leave out their part.
 */
#include "game/enemies/EnemyHealth.h"

#include "game/audio/GamePlaySoundHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/SceneUi.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "game/services/PlayServices.h"
#include "platform/ai/SoldierGun.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"

namespace trifront {

TRIFRONT_REGISTER(EnemyHealth, SoldierHealth) {
  type.Field("enemyWrapper", &EnemyHealth::enemyWrapper);
  type.Field("levelPlacement", &EnemyHealth::levelPlacement);
}

namespace {

// Without a UserStatsHolder the game counts as campaign, so kills are still booked.
bool CampaignMode() {
  const UserStatsHolder* holder = UserStatsHolder::Instance.Get();
  return !holder || holder->selectedMode == 0;
}

// Looks the level up at each shot, so the hook can be set before a level manager exists. Guns
// without a bulletSound stay silent here too.
void FireSound(SoldierGun& gun) {
  if (!gun.bulletSound) return;
  if (LevelManagerScript* level = LevelManagerScript::instance.Get()) level->TriggerFireSound();
}

}  // namespace

void EnemyHealth::OnCreate() {
  if (!enemyWrapper) enemyWrapper = GetComponent<EnemyController>();
  if (!levelPlacement) {
    if (SceneObject* o = GetEngine().FindWithTag(LevelPlacementManager::kTag)) {
      levelPlacement = o->GetComponent<LevelPlacementManager>();
    }
  }
  // Covers the guns anywhere below the soldier, not just one on the object itself.
  for (SoldierGun* gun : Object().GetComponentsInChildren<SoldierGun>(true)) gun->ShotHook = &FireSound;
}

void EnemyHealth::OnHitTaken(const fps::Hit&) {
  EnemyController* wrapper = enemyWrapper.Get();
  // Hits while the bar shows do not extend it.
  if (wrapper && wrapper->HBCanvas && !IsShown(wrapper->HBCanvas)) wrapper->EnablingPlayerHBCanvas();
}

void EnemyHealth::OnDeath() {
  EnemyController* wrapper = enemyWrapper.Get();
  GamePlaySoundHandler* sound = GamePlaySoundHandler::Instance.Get();
  // Chosen before KillBody, so the body is killed with the wrapper's choice already in place;
  // without a wrapper the inherited value stands.
  if (wrapper) animatedDeath = wrapper->isAnimationDie;
  KillBody();
  // Range gives 0 or 1, so about half of the animated deaths add the hit sound. Ragdoll deaths
  // never do.
  if (animatedDeath && GetRandom().Range(0, 2) == 1 && sound) sound->TriggerEnemyHit();
  if (wrapper) wrapper->DropEnemyGun();
  if (sound) sound->TriggerDeathSoundEffect();

  BehaviourDeath();
  const bool campaign = CampaignMode();
  if (LevelPlacementManager* level = levelPlacement.Get()) {
    // Goes down in every mode, while the kill count beside it is kept for the campaign.
    --level->remainingEnemy;
    if (campaign) level->AddKillCount();
  }
  if (wrapper) Show(wrapper->HBCanvas, false);

  // Team-deathmatch kills are booked by the match's own components.
  if (campaign) CampaignKill();
}

void EnemyHealth::CampaignKill() {
  PrefsStore& prefs = GamePrefs(GetEngine());
  const int kills = prefs.GetInt(keys::kPlayerKills) + 1;
  prefs.SetInt(keys::kPlayerKills, kills);
  // The count rises by one per kill, so equality is met exactly at the 70th, and below at the
  // 200th. Adding several kills at once could step over either mark.
  if (kills == kAnnihilatorKills) PlayServices::AwardOnce(GetEngine(), AchievementsType::annihilator);
  if (kills == kGladiatorKills) PlayServices::AwardOnce(GetEngine(), AchievementsType::gladiator);
  if (LevelManagerScript* level = LevelManagerScript::instance.Get()) {
    level->KillOV();
    level->EnablingWeaponPickUp(&Object());
  }
}

}  // namespace trifront
