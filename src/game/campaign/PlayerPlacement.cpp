/*
 * Puts the player's rig at a feet position; without a first-person controller that point becomes
 * the transform's position unchanged.
 */
#include "game/campaign/PlayerPlacement.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/fps/FirstPersonController.h"

namespace trifront {

void PlacePlayer(SceneObject& player, const Vec3& feet) {
  if (auto* controller = player.GetComponent<fps::FirstPersonController>()) {
    controller->Teleport(feet);
  } else {
    player.GetTransform().SetPosition(feet);
  }
}

}  // namespace trifront
