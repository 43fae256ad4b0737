/*
 * Gives the player two starting weapons. OnCreate finds the inventory on the same object, and
 * OnStart turns two role names into item types and adds them through AddWeapon, which can also be
 * called as an operation with an item type.
 */
#include "game/weapons/AssignWeaponHandlerScript.h"

#include "platform/engine/Log.h"
#include "platform/fps/PlayerInventory.h"

#include <utility>

namespace trifront {

TRIFRONT_REGISTER(AssignWeaponHandlerScript, Component) {
  type.Field("m_Inventory", &AssignWeaponHandlerScript::m_Inventory);
  type.Field("weaponOne", &AssignWeaponHandlerScript::weaponOne);
  type.Field("weaponTwo", &AssignWeaponHandlerScript::weaponTwo);
  type.Operation("AddWeapon", &AssignWeaponHandlerScript::AddWeapon);
}

namespace {
constexpr std::pair<std::string_view, std::string_view> kItemTypes[] = {
    {"knife", "Knife01"},
    {"pistol", "Pistol01"},
    {"shotgun", "Shotgun01"},
    {"assaultrifle", "AssaultRifle01"},
    {"heavyMachineGun", "HeavyMachineGun01"},
    {"gatlingGun", "GatlingGun01"},
};
}  // namespace

// The match is exact, including case: "assaultrifle" gives "AssaultRifle01", while "AssaultRifle"
// gives an empty view.
std::string_view AssignWeaponHandlerScript::ItemTypeFor(std::string_view role) {
  for (const auto& [name, item] : kItemTypes) {
    if (name == role) return item;
  }
  return {};
}

void AssignWeaponHandlerScript::OnCreate() {
  m_Inventory = GetComponent<fps::PlayerInventory>();
  if (!m_Inventory.Get()) Log::Error("weapon assigner '{}': no player inventory on this object", Object().Path());
}

void AssignWeaponHandlerScript::OnStart() {
  // Both roles are set here on each start, replacing what the registered fields held.
  weaponOne = "assaultrifle";
  weaponTwo = "pistol";
  for (const std::string* role : {&weaponOne, &weaponTwo}) {
    const std::string_view item = ItemTypeFor(*role);
    if (!item.empty()) AddWeapon(std::string(item));
  }
}

void AssignWeaponHandlerScript::AddWeapon(const std::string& weaponName) {
  fps::PlayerInventory* inventory = m_Inventory.Get();
  if (!inventory) return;
  // Only an item type listed in the inventory's capacities is added, one per matching entry; an
  // unlisted name changes nothing.
  for (const auto& entry : inventory->ItemCapacities()) {
    if (entry.itemType == weaponName) inventory->AddItem(entry.itemType, 1);
  }
}

}  // namespace trifront
