/*
 * Offers the detonate button while the player is inside the trigger and carries out a single blast
 * when it is pressed. OnBombTrigger starts the effects and the shake, then schedules the follow-up
 * calls by name. The placement manager's enemy count decides whether the mission-complete screen
 * is scheduled or the spot is removed after the shake. The detonated flag blocks a second blast
 * and any further offer of the button.
 */
#include "game/objectives/BombTriggerScript.h"

#include "game/audio/GamePlaySoundHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/PlayerManager.h"
#include "game/flow/SceneUi.h"
#include "game/objectives/ObjectiveHud.h"
#include "game/objectives/ObjectiveScene.h"
#include "platform/engine/Engine.h"

namespace trifront {

TRIFRONT_REGISTER(BombTriggerScript, Component) {
  TRIFRONT_FIELDS(bombTriggerUI, bombExplosionParticle, bombExplosionParticle2, playerManager, missionCompleteScreen,
                  levelPlacementManager);
  TRIFRONT_OPERATIONS(OnBombTrigger, EarthQuakeStart, EarthQuakeStop, ShowMissionCompleteScreen);
}

void BombTriggerScript::OnCreate() {
  levelPlacementManager = LevelPlacementManager::Find(GetEngine());
  // A spot placed from a template finds the HUD's button and the mission's screen.
  if (const ObjectiveHud* hud = ObjectiveHud::Instance.Get(); hud && !bombTriggerUI) bombTriggerUI = hud->detonateButton;
  const LevelPlacementManager* manager = levelPlacementManager.Get();
  if (manager && !missionCompleteScreen) missionCompleteScreen = manager->missionCompleteScreenObject;
}

PlayerManager* BombTriggerScript::Player() {
  // Looked up on first need rather than in OnCreate, so a player that registers its Instance after
  // this spot is created is still found.
  if (!playerManager) playerManager = PlayerManager::Instance.Get();
  return playerManager.Get();
}

void BombTriggerScript::OnTriggerEnter(Collider& other) {
  // After the blast there is nothing left to set off.
  if (!IsPlayer(other) || detonated) return;
  if (ObjectiveHud* hud = ObjectiveHud::Instance.Get()) hud->detonationSpot = this;
  Show(bombTriggerUI, true);
}

void BombTriggerScript::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other)) return;
  Show(bombTriggerUI, false);
  ObjectiveHud* hud = ObjectiveHud::Instance.Get();
  // Another spot may have registered itself in the meantime; its entry is left alone.
  if (hud && hud->detonationSpot.Get() == this) hud->detonationSpot = nullptr;
}

void BombTriggerScript::OnBombTrigger(SceneObject* btn) {
  if (detonated) return;  // a second tap before the button hides blows nothing up twice
  detonated = true;
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::Instance.Get()) sound->PlayExplosionEffect();
  Show(bombExplosionParticle, true);
  if (bombExplosionParticle2) Show(bombExplosionParticle2, true);
  EarthQuakeStart();
  // The delayed calls name methods as strings, and both are registered as operations above;
  // renaming one means changing it in every place.
  CallLater("EarthQuakeStop", kShakeSeconds);
  if (btn) btn->SetActive(false);
  LevelPlacementManager* manager = levelPlacementManager.Get();
  // The count is read at the moment of the blast. With 0 soldiers left the screen is scheduled for
  // 7 s later; with 3 left nothing is scheduled here, and EarthQuakeStop removes the spot after
  // 0.3 s if any of them still remain.
  if (manager && manager->remainingEnemy <= 0) CallLater("ShowMissionCompleteScreen", kCompleteScreenAfterSeconds);
  if (manager) manager->remainingBomb = 0;
}

void BombTriggerScript::EarthQuakeStart() {
  if (PlayerManager* player = Player()) player->temp = true;
}

void BombTriggerScript::EarthQuakeStop() {
  if (PlayerManager* player = Player()) player->temp = false;
  const LevelPlacementManager* manager = levelPlacementManager.Get();
  // With no soldiers left the object has to stay, because the delayed ShowMissionCompleteScreen
  // call is still to be made on it.
  if (manager && manager->remainingEnemy > 0) GetEngine().Destroy(Object());
}

void BombTriggerScript::ShowMissionCompleteScreen() {
  // A player killed during the wait has failed the mission; it is not won as well.
  if (PlayerManager::PlayerIsDown()) return;
  SceneObject* screen = missionCompleteScreen.Get();
  // A screen that is already active is left as it is, so this call does nothing if something else
  // has shown it.
  if (screen && !screen->ActiveSelf()) screen->SetActive(true);
}

}  // namespace trifront
