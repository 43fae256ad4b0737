/*
 * Casts one ray along the view each frame and turns what it hits into a tint and, with auto fire
 * on, into start or stop calls on the player's input. OnStart looks up the rig, the hub and the
 * ray's origin, and OnUpdate checks each through its handle, so a missing one costs just its own
 * part. Two separate lists are at work: ChangeWeaponByID handles the objects in crossHairs, while
 * Tint and ShowImages handle the images in newCrossHair.
 */
#include "game/weapons/TPSCrossHairHandler.h"

#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Image.h"

namespace trifront {

TRIFRONT_REGISTER(TPSCrossHairHandler, Component) {
  type.Field("crossHairs", &TPSCrossHairHandler::crossHairs);
  type.Field("newCrossHair", &TPSCrossHairHandler::newCrossHair);
  type.Field("mask", &TPSCrossHairHandler::mask);
  type.Field("range", &TPSCrossHairHandler::range);
  type.Field("aimFrom", &TPSCrossHairHandler::aimFrom);
  type.Operation("ChangeWeaponByID", &TPSCrossHairHandler::ChangeWeaponByID);
}

// An empty crossHairs list logs an error at this point, since number 0 is then already out of
// range.
void TPSCrossHairHandler::OnCreate() { ChangeWeaponByID(0); }

void TPSCrossHairHandler::OnStart() {
  weapons = GetEngine().FindObjectOfType<fps::WeaponHandler>(true);
  hub = GetEngine().FindObjectOfType<fps::PlayerEventHandler>();
  if (!aimFrom) {
    if (auto* eyes = GetEngine().FindObjectOfType<fps::PlayerCamera>()) aimFrom = &eyes->Object();
  }
}

void TPSCrossHairHandler::ChangeWeaponByID(int weaponID) {
  if (weaponID < 0 || static_cast<size_t>(weaponID) >= crossHairs.size()) {
    Log::Error("screen crosshair '{}': no crosshair number {} (there are {})", Object().Path(), weaponID,
               crossHairs.size());
    return;
  }
  SceneObject* crosshair = crossHairs[static_cast<size_t>(weaponID)].Get();
  // An empty entry returns before the idle fields are written, so they go on describing the
  // crosshair chosen before.
  if (!crosshair) return;
  SceneObject* idle = crosshair->ChildCount() > 0 ? crosshair->Child(0) : nullptr;
  idleCrossHair = idle;
  crosshair->SetActive(true);
  idleCrossHairImage = idle ? idle->GetComponent<ui::Image>() : nullptr;
}

// Takes red, green and blue from color and keeps each image's own alpha, so the alpha of kOnEnemy
// and kOffEnemy has no effect.
void TPSCrossHairHandler::Tint(const Color& color) {
  for (const Handle<ui::Image>& h : newCrossHair) {
    if (ui::Image* image = h.Get()) image->color = {color.r, color.g, color.b, image->color.a};
  }
}

void TPSCrossHairHandler::ShowImages(bool shown) {
  // Images are written on a change alone; imagesShown starts true to match images that start
  // enabled.
  if (shown == imagesShown) return;
  imagesShown = shown;
  for (const Handle<ui::Image>& h : newCrossHair) {
    if (ui::Image* image = h.Get()) image->SetEnabled(shown);
  }
}

void TPSCrossHairHandler::OnUpdate() {
  const fps::PlayerEventHandler* player = hub.Get();
  // Runs ahead of the physics check, so zooming hides the images even when no ray can be cast.
  ShowImages(!player || !player->Zoom.Active());
  auto* physics = GetEngine().GetSystem<PhysicsSystem>();
  const SceneObject* from = aimFrom.Get();
  if (!physics) return;
  const Transform& view = from ? from->GetTransform() : GetTransform();
  QueryFilter filter;
  // The cast keeps the bit pattern: the default ~(1 << 2) is -5 as an int and 0xFFFFFFFB as a
  // mask, which is all bits but bit 2.
  filter.layerMask = static_cast<uint32_t>(mask);
  if (const fps::WeaponHandler* rig = weapons.Get()) filter.ignore = rig->RigRoot();
  RaycastHit hit;
  if (!physics->Raycast(view.Position(), view.Forward(), hit, range, filter)) return;

  PrefsStore& prefs = GamePrefs(GetEngine());
  // Read again on each hit, so a changed setting works without a restart; a missing key counts as
  // off.
  const bool autoFire = prefs.HasKey(keys::kZarvoAutoFireBtnState) && prefs.GetInt(keys::kZarvoAutoFireBtnState) == 1;
  fps::PlayerInput* input = fps::PlayerInput::Instance.Get();
  onEnemy = hit.object->Layer() == kEnemyLayer;
  if (onEnemy) {
    Tint(kOnEnemy);
    if (autoFire && input) input->StartFiring();
  } else {
    Tint(kOffEnemy);
    if (autoFire && input && !input->fireBtnUsed) input->StopFiring();
  }
}

}  // namespace trifront
