#pragma once
// A player rig built in code, as the player template builds it: the root with its capsule,
// hub, controller, damage handler and input; the eyes with the camera; the weapons under the
// eyes. Stands on a floor.

#include "fps/FpsFixture.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"

namespace trifront::testing {

class RigTest : public FpsTest {
 protected:
  struct Rig {
    SceneObject* root = nullptr;
    fps::PlayerEventHandler* hub = nullptr;
    fps::FirstPersonController* body = nullptr;
    fps::PlayerCamera* eyes = nullptr;
    fps::WeaponHandler* weapons = nullptr;
    fps::PlayerDamageHandler* health = nullptr;
  };

  RigTest() { Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

  // The rig, inactive until Activate so that every part is made before any starts.
  Rig Build(const Vec3& feet = {0, 0, 0});
  // A weapon under the rig's weapons, inactive as the handler keeps them.
  fps::Weapon& AddWeapon(Rig& rig, const std::string& name, fps::FireKind kind = fps::FireKind::Automatic);
  void Activate(Rig& rig);
  // Frames of dt seconds until `seconds` have passed (at least one).
  void Run(float seconds, double dt = kFrame);
};

}  // namespace trifront::testing
