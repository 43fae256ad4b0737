/*
 * Puts one material from idleCrossHair on the crosshair's mesh renderer, picked by weapon number.
 * Creation applies entry 0, so a look is asked for before a weapon is known; the start then finds
 * the weapon handler, applies the weapon in hand and repeats that lookup at every WeaponChanged
 * message. FollowWeapon drops a number without a look silently, while SetWeaponOffCrossHair, also
 * registered as an operation, logs it.
 */
#include "game/weapons/CrossHairHandler.h"

#include "platform/engine/Log.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/render/MeshRenderer.h"

namespace trifront {

TRIFRONT_REGISTER(CrossHairHandler, Component) {
  type.Field("crossHair", &CrossHairHandler::crossHair);
  type.Field("idleCrossHair", &CrossHairHandler::idleCrossHair);
  type.Operation("SetWeaponOffCrossHair", &CrossHairHandler::SetWeaponOffCrossHair);
}

void CrossHairHandler::OnCreate() { SetWeaponOffCrossHair(0); }

void CrossHairHandler::OnStart() {
  // Moved and hooked once the scene's objects are all made, not while they are being created.
  Engine& engine = GetEngine();
  auto* eyes = engine.FindObjectOfType<fps::PlayerCamera>();
  // Without a camera the object keeps its place, and the rest of the start still runs.
  if (eyes && !Object().GetComponentInParent<fps::PlayerCamera>()) Object().SetParent(&eyes->Object(), false);
  weapons = engine.FindObjectOfType<fps::WeaponHandler>(true);
  // Runs before the hub is looked up, so the weapon already in hand gets its look without waiting
  // for a change, even in a scene without a hub.
  FollowWeapon();
  auto* hub = engine.FindObjectOfType<fps::PlayerEventHandler>();
  if (!hub) return;
  // The hub keeps its listeners for good: this one checks that the crosshair is still there.
  hub->WeaponChanged.AddListener([self = Handle<CrossHairHandler>(this)] {
    if (CrossHairHandler* c = self.Get()) c->FollowWeapon();
  });
}

void CrossHairHandler::FollowWeapon() {
  const fps::WeaponHandler* handler = weapons.Get();
  const fps::Weapon* weapon = handler ? handler->Current() : nullptr;
  // With 4 looks, weapon number 5 stops here: the last look stays on and no error is logged for
  // it.
  if (!weapon || weapon->weaponIndex < 0 || static_cast<size_t>(weapon->weaponIndex) >= idleCrossHair.size()) return;
  SetWeaponOffCrossHair(weapon->weaponIndex);
}

void CrossHairHandler::SetWeaponOffCrossHair(int weaponID) {
  if (weaponID < 0 || static_cast<size_t>(weaponID) >= idleCrossHair.size()) {
    Log::Error("3D crosshair '{}': no look for weapon number {} (there are {})", Object().Path(), weaponID,
               idleCrossHair.size());
    return;
  }
  SceneObject* mark = crossHair.Get();
  auto* renderer = mark ? mark->GetComponent<render::MeshRenderer>() : nullptr;
  if (!renderer) {
    Log::Error("3D crosshair '{}': crossHair has no mesh renderer", Object().Path());
    return;
  }
  renderer->SetMaterial(idleCrossHair[static_cast<size_t>(weaponID)].name);
}

}  // namespace trifront
