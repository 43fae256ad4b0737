#include "game/objectives/DoorOpeningScript.h"

#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/PlayerManager.h"
#include "game/flow/SceneUi.h"
#include "game/objectives/ObjectiveHud.h"
#include "game/objectives/ObjectiveScene.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

namespace trifront {

TRIFRONT_REGISTER(DoorOpeningScript, Component) {
  TRIFRONT_FIELDS(progressBar, Level6_UI, progressionDone, isPlayerExit, door, levelManager, allEnemyDie,
                  levelCompleteScreen, openSeconds);
}

void DoorOpeningScript::OnCreate() {
  levelManager = LevelPlacementManager::Find(GetEngine());
  // A door placed from a template finds the HUD's bar and the mission's screen.
  if (const ObjectiveHud* hud = ObjectiveHud::Instance.Get()) {
    if (!progressBar) progressBar = hud->doorBar;
    if (!Level6_UI) Level6_UI = hud->doorUi;
  }
  if (const LevelPlacementManager* manager = levelManager.Get(); manager && !levelCompleteScreen) {
    levelCompleteScreen = manager->missionCompleteScreenObject;
  }
  if (!GetComponent<BoxCollider>()) Log::Error("door zone '{}': no box collider to switch on", Object().Path());
  if (!(openSeconds > 0)) {
    Log::Error("door zone '{}': openSeconds {} is not above 0; using 2.3", Object().Path(), openSeconds);
    openSeconds = 2.3f;
  }
}

void DoorOpeningScript::SetZone(bool on) {
  if (auto* zone = GetComponent<BoxCollider>()) zone->SetEnabled(on);
}

void DoorOpeningScript::OnUpdate() {
  const LevelPlacementManager* manager = levelManager.Get();
  if (allEnemyDie || !manager || manager->remainingEnemy > 0) return;
  SetZone(true);
  allEnemyDie = true;
}

// Only the player opens the door: a dead soldier's dropped gun lying in the zone does not.
void DoorOpeningScript::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other) || progressionDone) return;
  if (!IsShown(Level6_UI)) Show(Level6_UI, true);
  isPlayerExit = false;
  if (!draining) draining = StartSequence(ManagingProgressBar(), "ManagingProgressBar");
}

void DoorOpeningScript::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other) || progressionDone) return;
  StopSequence(draining);
  draining = {};
  if (ui::Image* bar = progressBar.Get()) bar->fillAmount = 1;
  isPlayerExit = true;
  if (IsShown(Level6_UI)) Show(Level6_UI, false);
}

Sequence DoorOpeningScript::ManagingProgressBar() {
  // One drain per stay, measured in game time stood: neither the frame rate nor the physics
  // step changes how long the player must stand there.
  const double entered = GetTime().time;
  for (;;) {
    co_await WaitSeconds(kStepSeconds);
    const float stayed = static_cast<float>(GetTime().time - entered) / openSeconds;
    const float fill = stayed >= 1 ? 0.0f : 1 - stayed * stayed;
    if (ui::Image* bar = progressBar.Get()) bar->fillAmount = fill;
    if (fill <= 0) {
      draining = {};
      Open();
      co_return;
    }
    if (isPlayerExit) break;
  }
  draining = {};
}

void DoorOpeningScript::Open() {
  progressionDone = true;
  SetZone(false);
  if (SceneObject* d = door.Get()) {
    if (auto* animator = d->GetComponent<anim::Animator>()) animator->SetTrigger(kOpenTrigger);
  }
  StartSequence(ShowMissionCompleteScreen(), "ShowMissionCompleteScreen");
}

Sequence DoorOpeningScript::ShowMissionCompleteScreen() {
  co_await WaitSeconds(kCompleteScreenAfterSeconds);
  // A player killed during the wait has failed the mission; it is not won as well.
  if (PlayerManager::PlayerIsDown()) co_return;
  SceneObject* screen = levelCompleteScreen.Get();
  if (screen && !screen->ActiveSelf()) screen->SetActive(true);
}

}  // namespace trifront
