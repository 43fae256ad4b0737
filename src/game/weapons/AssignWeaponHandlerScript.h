#pragma once
// Fills the shooter framework's inventory on its own object with two fixed weapons when it
// starts: weaponOne "assaultrifle" and weaponTwo "pistol", each role name mapped to its item
// type ("pistol" to "Pistol01", ...). A role name without an item type gives nothing.

#include "platform/engine/Registry.h"

#include <string>
#include <string_view>

namespace trifront {

namespace fps {
class PlayerInventory;
}

class AssignWeaponHandlerScript : public Component {
  TRIFRONT_COMPONENT(AssignWeaponHandlerScript)
 public:
  Handle<fps::PlayerInventory> m_Inventory;  // run time: the inventory on this object
  std::string weaponOne;                     // role names, set when it starts
  std::string weaponTwo;

  // The item type a role name stands for; empty when none.
  static std::string_view ItemTypeFor(std::string_view role);
  // Gives one item of that type from every capacity entry of the inventory that holds it.
  void AddWeapon(const std::string& weaponName);

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace trifront
