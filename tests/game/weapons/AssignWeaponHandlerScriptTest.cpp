// The fixed two-weapon inventory.

#include "game/GameTest.h"
#include "game/weapons/AssignWeaponHandlerScript.h"
#include "platform/fps/PlayerInventory.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

TEST(AssignWeaponItemsTest, EachRoleNameHasItsItemTypeAndOthersNone) {
  struct Case {
    const char* role;
    const char* item;
  };
  // Role names are matched with their case: assaultrifle gives AssaultRifle01, but AssaultRifle
  // gives nothing.
  const Case cases[] = {
      {"knife", "Knife01"},           {"pistol", "Pistol01"},
      {"shotgun", "Shotgun01"},       {"assaultrifle", "AssaultRifle01"},
      {"heavyMachineGun", "HeavyMachineGun01"}, {"gatlingGun", "GatlingGun01"},
      {"AssaultRifle", ""},           {"sniper", ""}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AssignWeaponHandlerScript::ItemTypeFor(c.role), c.item) << c.role;
}

class AssignWeaponHandlerScriptTest : public GameTest {};

TEST_F(AssignWeaponHandlerScriptTest, TheInventoryGetsTheAssaultRifleAndThePistolWhenItStarts) {
  SceneObject& player = Make("Player");
  player.SetActive(false);  // filled in before it is created
  auto& inventory = player.AddComponent<fps::PlayerInventory>();
  // Knife01 and GatlingGun01 are listed too, so their counts of 0 mean that they were not given,
  // not that the inventory lacks the type.
  inventory.itemTypes = {"Knife01", "Pistol01", "AssaultRifle01", "GatlingGun01"};
  auto& assign = player.AddComponent<AssignWeaponHandlerScript>();
  assign.weaponOne = "gatlingGun";  // replaced when it starts
  player.SetActive(true);
  Frames();
  EXPECT_EQ(assign.weaponOne, "assaultrifle");
  EXPECT_EQ(assign.weaponTwo, "pistol");
  EXPECT_EQ(inventory.Count("AssaultRifle01"), 1);
  EXPECT_EQ(inventory.Count("Pistol01"), 1);
  // weaponOne named the gatling gun before the start. A count of 0 shows that the role is replaced
  // before items are handed out, and not just afterwards.
  EXPECT_EQ(inventory.Count("GatlingGun01"), 0);
  EXPECT_EQ(inventory.Count("Knife01"), 0);
}

}  // namespace
}  // namespace trifront::testing
