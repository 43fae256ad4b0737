/*
 * Assembles a player in stages: Build makes the inactive root with its parts, AddWeapon hangs
 * weapons under the holder, and Activate wakes the whole tree and runs one frame. Weapons and
 * their settings belong between Build and Activate, so that they are in place when the handler
 * starts.
 */
#include "fps/RigFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace trifront::testing {

RigTest::Rig RigTest::Build(const Vec3& feet) {
  Rig rig;
  SceneObject& root = Make("Player");
  root.SetActive(false);
  root.SetTag("Player");
  root.GetTransform().SetPosition(feet);
  auto& capsule = root.AddComponent<CharacterController>();
  capsule.radius = 0.35f;
  capsule.height = 1.8f;
  // Half the height, which puts the bottom of the capsule at the feet.
  capsule.center = {0, 0.9f, 0};
  rig.root = &root;
  rig.hub = &root.AddComponent<fps::PlayerEventHandler>();
  rig.body = &root.AddComponent<fps::FirstPersonController>();
  rig.health = &root.AddComponent<fps::PlayerDamageHandler>();
  SceneObject& eyes = Make("Eyes", &root);
  eyes.GetTransform().SetLocalPosition({0, 1.66f, 0});
  eyes.AddComponent<render::Camera>();
  rig.eyes = &eyes.AddComponent<fps::PlayerCamera>();
  SceneObject& holder = Make("Weapons", &eyes);
  holder.AddComponent<AudioSource>();
  rig.weapons = &holder.AddComponent<fps::WeaponHandler>();
  return rig;
}

fps::Weapon& RigTest::AddWeapon(Rig& rig, const std::string& name, fps::FireKind kind) {
  SceneObject& o = Make(name, &rig.weapons->Object());
  o.SetActive(false);
  o.GetTransform().SetLocalPosition({0.2f, -0.2f, 0.4f});
  auto& w = o.AddComponent<fps::Weapon>();
  w.fireKind = kind;
  // The new object is already a child here, so the first weapon gets 1 and the second 2.
  w.weaponIndex = static_cast<int>(rig.weapons->Object().ChildCount());
  // Without spread, shots go exactly where the view points; a test that wants spread sets it
  // afterwards.
  w.hipSpread = w.aimSpread = w.moveSpread = w.jumpSpread = w.spreadPerShot = 0;
  return w;
}

void RigTest::Activate(Rig& rig) {
  rig.root->SetActive(true);
  Sync();
  Frames(1);
}

void RigTest::Run(float seconds, double dt) {
  // The tiny subtraction keeps a quotient that rounding left just above a whole number from
  // costing an extra frame: 1.5 s at 1/60 is 90 frames. Zero seconds still gives one.
  const int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-9)));
  engine.StepFrames(frames, dt);
}

}  // namespace trifront::testing
