/*
 * Turns the pause key, the device's Back and the HUD's buttons into a pause or a resume of the
 * mission. The paused state itself is the level manager's isGamePause; this component only reads
 * it and calls RevertTime, which serves both directions. The player's input reaches BtnPause
 * through a callback, while OnUpdate polls Back and the key that ends a pause. These paths can
 * fire in the same frame, so BtnPause and BtnResume share changedFrame, which lets the first
 * change through and refuses a second.
 */
#include "game/campaign/MissionPauseHandler.h"

#include "game/campaign/LevelIntro.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/SceneUi.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/fps/FpsActions.h"
#include "platform/fps/PlayerInput.h"
#include "platform/input/ActionNames.h"
#include "platform/input/InputSystem.h"
#include "platform/sdk/SdkOverlay.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/ui/Button.h"

namespace trifront {

TRIFRONT_REGISTER(MissionPauseHandler, Component) {
  type.Field("levelManager", &MissionPauseHandler::levelManager);
  type.Field("pauseScreen", &MissionPauseHandler::pauseScreen);
  type.Field("resultScreens", &MissionPauseHandler::resultScreens);
  type.Field("closeButtons", &MissionPauseHandler::closeButtons);
  type.Operation("Back", &MissionPauseHandler::Back);
  type.Operation("BtnPause", &MissionPauseHandler::BtnPause);
  type.Operation("BtnResume", &MissionPauseHandler::BtnResume);
}

void MissionPauseHandler::OnStart() {
  if (fps::PlayerInput* input = fps::PlayerInput::Instance.Get()) {
    Handle<MissionPauseHandler> self;
    self = this;
    // The callback holds a handle, not a bare pointer, so a call after this component is gone
    // finds null and does nothing.
    input->onPause = [self] {
      if (MissionPauseHandler* handler = self.Get()) handler->BtnPause();
    };
  }
}

void MissionPauseHandler::OnDestroy() {
  if (fps::PlayerInput* input = fps::PlayerInput::Instance.Get()) input->onPause = nullptr;
}

void MissionPauseHandler::OnUpdate() {
  const input::InputSystem* input = GetEngine().GetSystem<input::InputSystem>();
  if (!input) return;
  // Back is tested first, so a frame with both keys down handles only Back.
  if (input->ActionDown(input::actions::kBack)) {
    if (LevelIntro::HoldsBack()) return;  // Back skips the intro instead
    const SdkSystem* sdk = GetEngine().GetSystem<SdkSystem>();
    if (!(sdk && sdk->BackTaken())) Back();  // else it closed an ad over the mission
  } else if (input->ActionDown(fps::actions::kPause) && Paused()) {
    // The player's input only ever pauses; the same key ends the pause here.
    BtnResume();
  }
}

LevelManagerScript* MissionPauseHandler::Manager() const {
  // Null when neither the field nor the scene's instance is set; callers must check.
  return levelManager.Get() ? levelManager.Get() : LevelManagerScript::instance.Get();
}

bool MissionPauseHandler::Paused() const {
  const LevelManagerScript* manager = Manager();
  return manager && manager->isGamePause;
}

bool MissionPauseHandler::Decided() const {
  for (const ObjectHandle& screen : resultScreens) {
    if (IsShown(screen)) return true;
  }
  // The placement manager's isOnce covers the stretch in which the mission is already decided but
  // no result screen is up yet.
  const SceneObject* o = GetEngine().FindWithTag(LevelPlacementManager::kTag);
  const LevelPlacementManager* placement = o ? o->GetComponent<LevelPlacementManager>() : nullptr;
  return placement && placement->isOnce;
}

// If the player's input pauses in frame 500, the same key seen by OnUpdate in frame 500 finds
// Paused() true, yet BtnResume returns here; from frame 501 on the key resumes.
bool MissionPauseHandler::ChangedThisFrame() const { return changedFrame == GetTime().frameCount; }

void MissionPauseHandler::Changed() { changedFrame = GetTime().frameCount; }

void MissionPauseHandler::Back() {
  if (SdkSystem* sdk = GetEngine().GetSystem<SdkSystem>()) {
    if (SdkOverlay* overlay = sdk->Overlay(); overlay && overlay->Back()) return;
  }
  if (ChangedThisFrame()) return;
  // Asked before Decided(), so that panels lying over a result screen can still be closed with
  // Back.
  if (PressFirstShownButton(closeButtons)) return;
  if (Decided()) return;
  if (Paused()) {
    BtnResume();
  } else {
    BtnPause();
  }
}

void MissionPauseHandler::BtnPause() {
  LevelManagerScript* manager = Manager();
  // A clock already stopped (the weapon panel) or slowed is not a game to pause.
  if (!manager || manager->isGamePause || Decided() || ChangedThisFrame() || GetTime().timeScale != 1.0f) return;
  // RevertTime is the same call for pausing and resuming, so the isGamePause test above must come
  // first, or a second pause would go the wrong way.
  manager->RevertTime();
  Show(pauseScreen, true);
  Changed();
}

void MissionPauseHandler::BtnResume() {
  LevelManagerScript* manager = Manager();
  if (!manager || !manager->isGamePause || ChangedThisFrame()) return;
  manager->RevertTime();
  Show(pauseScreen, false);
  Changed();
}

}  // namespace trifront
