/*
 * Gives items to a player and checks the counts, the capacity limits and the rounds that come with
 * a weapon item. The item lists have to be in place before the inventory's creation step reads
 * them.
 */
#include "fps/RigFixture.h"
#include "platform/fps/PlayerInventory.h"

namespace trifront::testing {
namespace {

class PlayerInventoryTest : public RigTest {};

TEST_F(PlayerInventoryTest, GivingAnItemCountsItUpToItsCapacityAndTopsUpItsWeapon) {
  Rig rig = Build();
  fps::Weapon& pistol = AddWeapon(rig, "2Pistol", fps::FireKind::SemiAutomatic);
  pistol.magazineSize = 12;
  pistol.reserveRounds = 0;
  pistol.maxReserveRounds = 100;
  auto& inventory = rig.root->AddComponent<fps::PlayerInventory>();
  // The three lists belong together by index: "Pistol01" feeds "2Pistol" and holds 1. "Medkit"
  // holds 3 and has no weapon, as the weapon list ends before it.
  inventory.itemTypes = {"Pistol01", "Medkit"};
  inventory.itemWeapons = {"2Pistol"};
  inventory.itemCapacities = {1, 3};
  Activate(rig);
  inventory.OnCreate();  // take the lists set after it was made
  EXPECT_TRUE(inventory.AddItem("Pistol01"));
  EXPECT_FALSE(inventory.AddItem("Pistol01")) << "full";
  EXPECT_EQ(inventory.Count("Pistol01"), 1);
  // One magazine of 12 from the pickup that was accepted; the refused one adds nothing.
  EXPECT_EQ(pistol.reserveRounds, 12);
  // Only 3 of the 5 fit. Taking a part still counts as success; an item that is already full is
  // refused.
  EXPECT_TRUE(inventory.AddItem("Medkit", 5));
  EXPECT_EQ(inventory.Count("Medkit"), 3);
  LogCapture log;
  EXPECT_FALSE(inventory.AddItem("Rocket01"));
  EXPECT_TRUE(log.ContainsError("no item type 'Rocket01'"));
  ASSERT_EQ(inventory.ItemCapacities().size(), 2u);
  EXPECT_EQ(inventory.ItemCapacities()[0].itemType, "Pistol01");
}

}  // namespace
}  // namespace trifront::testing
