/*
 * Gives weapon and HUD tests a working player whose timing and aim are predictable. The
 * constructor adds the systems, the floor, an inactive HUD root and an inactive rig; a derived
 * fixture attaches its pieces, calls StartRig once and then moves time forward with Run. The
 * pointer members refer to objects owned by the scene, and BuildRig sets the rig's pointers anew,
 * so copies taken before a rebuild must not be used after it.
 */
#pragma once
// A mission HUD's weapon pieces over a player rig built in code: the rig (capsule, hub,
// input, eyes with their camera, the weapon handler with a rifle, a sniper rifle and the
// grenade throw) on a floor, with physics and the shooter system running.

#include "game/GameTest.h"
#include "platform/audio/AudioSource.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/ThrownGrenade.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

#include <cmath>
#include <string>

namespace trifront::testing {

class ArmsTest : public GameTest {
 protected:
  // The systems are member initialisers, so they exist before the constructor body creates
  // colliders and weapons. The engine owns them.
  PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
  fps::FpsSystem& fpsSystem = engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
  SceneObject* player = nullptr;
  fps::PlayerEventHandler* hub = nullptr;
  fps::PlayerInput* input = nullptr;
  fps::PlayerCamera* eyes = nullptr;
  render::Camera* camera = nullptr;
  fps::WeaponHandler* weapons = nullptr;
  fps::Weapon* rifle = nullptr;
  fps::Weapon* sniper = nullptr;
  fps::Weapon* grenade = nullptr;
  SceneObject* hudRoot = nullptr;  // the HUD pieces go below; shown with the rig

  ArmsTest() {
    // Physics steps 50 times a second while Run advances 60 frames a second, so not every frame
    // has a step.
    engine.GetTime().SetFixedDeltaTime(0.02f);
    // A box 1 high centred at -0.5 has its top at y = 0, where the player's feet are.
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    hudRoot = &Make("HUD");
    hudRoot->SetActive(false);
    BuildRig();
  }

  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
    SceneObject& o = Make(name);
    o.GetTransform().SetPosition(position);
    o.SetLayer(layer);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }

  // The rig stays inactive until StartRig, so the HUD pieces can be put beside it first.
  void BuildRig() {
    player = &Make("Player");
    player->SetActive(false);
    player->SetTag("Player");
    auto& capsule = player->AddComponent<CharacterController>();
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    // Half the height, so the capsule spans 0 to 1.8 and stands on the floor; the eyes at 1.66 lie
    // just below its top.
    capsule.center = {0, 0.9f, 0};
    hub = &player->AddComponent<fps::PlayerEventHandler>();
    player->AddComponent<fps::FirstPersonController>();
    player->AddComponent<fps::PlayerDamageHandler>();
    input = &player->AddComponent<fps::PlayerInput>();
    SceneObject& eyesObject = Make("Eyes", player);
    eyesObject.GetTransform().SetLocalPosition({0, 1.66f, 0});
    camera = &eyesObject.AddComponent<render::Camera>();
    eyes = &eyesObject.AddComponent<fps::PlayerCamera>();
    SceneObject& holder = Make("Weapons", &eyesObject);
    holder.AddComponent<AudioSource>().playOnAwake = false;
    weapons = &holder.AddComponent<fps::WeaponHandler>();
    // Has to equal the name of one of the weapons added below.
    weapons->startWeapon = "4AssaultRifle";
    rifle = &AddWeapon("4AssaultRifle", fps::FireKind::Automatic, 4);
    rifle->zoomFieldOfView = 42;
    sniper = &AddWeapon("8AssaultSniper", fps::FireKind::Scoped, 5);
    sniper->zoomFieldOfView = 15;
    // The index -1 marks a weapon without a number, which tests use to see that the HUD keeps its
    // last look.
    grenade = &AddWeapon("5GrenadeThrow", fps::FireKind::GrenadeThrow, -1);
    grenade->magazineSize = 0;
    grenade->zoomFieldOfView = 0;
    grenade->drawSeconds = 0.1f;
    // Created among the engine's templates and not in the scene; the grenade's projectile refers
    // to it as the thing to throw.
    SceneObject& shell = engine.Templates().CreateObject("Grenade");
    shell.AddComponent<SphereCollider>().radius = 0.06f;
    shell.AddComponent<Rigidbody>().mass = 0.4f;
    shell.AddComponent<fps::ThrownGrenade>().fuseSeconds = 1;
    grenade->projectile.root = ObjectHandle(&shell);
  }

  // Needs weapons to be set already, since the new object becomes a child of the handler. Callers
  // adjust the returned weapon where it differs.
  fps::Weapon& AddWeapon(const std::string& name, fps::FireKind kind, int index) {
    SceneObject& o = Make(name, &weapons->Object());
    o.SetActive(false);
    o.GetTransform().SetLocalPosition({0.2f, -0.2f, 0.4f});
    auto& w = o.AddComponent<fps::Weapon>();
    w.fireKind = kind;
    w.weaponIndex = index;
    // Holstering one weapon and drawing the next takes about 0.2 s, so tests can switch and wait
    // half a second.
    w.drawSeconds = w.holsterSeconds = 0.1f;
    // Large enough that no test runs into a reload.
    w.magazineSize = w.roundsInMagazine = 10000;
    w.hipSpread = w.aimSpread = w.moveSpread = w.jumpSpread = w.spreadPerShot = 0;
    w.recoilPitch = w.recoilYaw = 0;
    return w;
  }

  // Call after all HUD pieces are attached. The player is activated before the HUD, so the rig is
  // there when the pieces look for it.
  void StartRig() {
    player->SetActive(true);
    hudRoot->SetActive(true);
    // Passes the positions set in code to physics before the first frame relies on them.
    physics.SyncTransforms();
    Frames(1);
  }
  // Frames of 1/60 s until `seconds` of game time have passed.
  void Run(double seconds) { Frames(std::max(1, static_cast<int>(std::lround(seconds * 60)))); }
};

}  // namespace trifront::testing
