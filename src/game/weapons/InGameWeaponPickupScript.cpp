/*
 * Offers one random entry per showing and hands it to the weapon switcher on the player's first
 * accepted contact. weaponID is a position in the lists, not a weapon number: it picks the model
 * in weaponModels and the weapon in weaponOrgGameID, so the two lists must be in the same order.
 * With weaponOrgGameID {3, 7}, a weaponID of 1 equips weapon 7.
 */
#include "game/weapons/InGameWeaponPickupScript.h"

#include "game/flow/SceneUi.h"
#include "game/weapons/SwtichingWeaponsScript.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"

namespace trifront {

TRIFRONT_REGISTER(InGameWeaponPickupScript, Component) {
  type.Field("weaponID", &InGameWeaponPickupScript::weaponID);
  type.Field("weaponOrgGameID", &InGameWeaponPickupScript::weaponOrgGameID);
  type.Field("weaponModels", &InGameWeaponPickupScript::weaponModels);
  type.Field("pickupGameObject", &InGameWeaponPickupScript::pickupGameObject);
  type.Field("wSelector", &InGameWeaponPickupScript::wSelector);
}

void InGameWeaponPickupScript::OnCreate() { wSelector = GetEngine().FindObjectOfType<SwtichingWeaponsScript>(); }

void InGameWeaponPickupScript::Choose() {
  const int count = static_cast<int>(weaponOrgGameID.size());
  if (count == 0) {
    Log::Error("weapon pick-up '{}': weaponOrgGameID is empty, it offers nothing", Object().Path());
    weaponID = 0;
    return;
  }
  weaponID = GetRandom().Range(0, count);
}

void InGameWeaponPickupScript::OnEnable() {
  Choose();
  taken = false;
  // The model of an earlier offer may still be shown, so all are hidden before the new one
  // appears.
  Show(weaponModels, false);
  if (static_cast<size_t>(weaponID) < weaponModels.size()) Show(weaponModels[static_cast<size_t>(weaponID)], true);
}

void InGameWeaponPickupScript::OnDisable() { Choose(); }

void InGameWeaponPickupScript::OnTriggerEnter(Collider& other) {
  if (taken || !other.Object().CompareTag(kPlayerTag)) return;
  // Also covers the empty list, where Choose leaves weaponID at 0 and 0 >= 0 ends the contact.
  if (static_cast<size_t>(weaponID) >= weaponOrgGameID.size()) return;
  // Looks again in case the scene had no switcher yet when this object was created.
  if (!wSelector.Get()) wSelector = GetEngine().FindObjectOfType<SwtichingWeaponsScript>();
  SwtichingWeaponsScript* switcher = wSelector.Get();
  if (!switcher) {
    Log::Error("weapon pick-up '{}': no weapon switcher in the scene", Object().Path());
    return;
  }
  // Set only once a switcher is found, so a contact that failed for lack of one can be repeated.
  taken = true;
  switcher->EquipWeaponByIDPickUp(weaponOrgGameID[static_cast<size_t>(weaponID)]);
  Show(pickupGameObject, false);
}

}  // namespace trifront
