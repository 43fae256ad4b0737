/*
 * Sets the scene up when it is enabled and offers operations that place or show the player.
 * OnEnable reads the selected mode and level from the tagged UserStatsHolder and either fills in
 * the level caption or turns assisted targeting off.
 */
#include "game/campaign/GameManagerScript.h"

#include "game/campaign/PlayerPlacement.h"
#include "game/flow/SceneUi.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/fps/Crosshair.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/ui/Text.h"

#include <string>

namespace trifront {

TRIFRONT_REGISTER(GameManagerScript, Component) {
  type.Field("player", &GameManagerScript::player);
  type.Field("env", &GameManagerScript::env);
  type.Field("levelObj", &GameManagerScript::levelObj);
  type.Field("levelCounter", &GameManagerScript::levelCounter);
  type.Field("uICrosshair", &GameManagerScript::uICrosshair);
  type.Operation("ResetPlayerFPSPosition", &GameManagerScript::ResetPlayerFPSPosition);
  type.Operation("SwitchToFPSController", &GameManagerScript::SwitchToFPSController);
}

void GameManagerScript::OnCreate() {
  // A second manager does not replace the first while the handle is still set.
  if (!Instance) Instance = this;
}

void GameManagerScript::OnEnable() {
  Show(env, true);
  const SceneObject* holderObject = GetEngine().FindWithTag(UserStatsHolder::kTag);
  const UserStatsHolder* holder = holderObject ? holderObject->GetComponent<UserStatsHolder>() : nullptr;
  // All three conditions must hold for the caption: with level 7 selected it reads "Level : 7". A
  // missing holder, another mode or no caption object leads to the crosshair branch below.
  if (holder && holder->selectedMode == 0 && levelObj) {
    Show(levelObj, true);
    SetLabel(levelCounter, kCaptionPrefix + std::to_string(holder->selectedLevelID));
    return;
  }
  if (fps::Crosshair* crosshair = uICrosshair.Get()) crosshair->SetAssistedTargeting(false);
}

void GameManagerScript::ResetPlayerFPSPosition(SceneObject* playerPos) { ResetPlayerModelPosition(player.Get(), playerPos); }

void GameManagerScript::ResetPlayerModelPosition(SceneObject* object, SceneObject* toSetPos) {
  // With either object missing the player is left where it is, neither turned nor moved.
  if (!object || !toSetPos) return;
  object->GetTransform().SetRotation(toSetPos->GetTransform().Rotation());
  // The player's controller keeps its own heading.
  if (auto* controller = object->GetComponent<fps::FirstPersonController>()) {
    controller->SetYaw(toSetPos->GetTransform().EulerAngles().y);
  }
  PlacePlayer(*object, toSetPos->GetTransform().Position());
}

void GameManagerScript::SwitchToFPSController() { Show(player, true); }

}  // namespace trifront
