// The framework inventory of the content's mission rig: a mission starts with the two fixed
// weapons in it, each with its magazine of spare rounds on top of the weapon's own.

#include "game/campaign/MissionRigScene.h"
#include "platform/fps/PlayerInventory.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"

namespace trifront::testing {
namespace {

using MissionRigInventoryTest = MissionRigScene;

TEST_F(MissionRigInventoryTest, AMissionStartsWithTheAssaultRifleAndThePistolInTheInventory) {
  Start();
  const auto& inventory = *At("Player")->GetComponent<fps::PlayerInventory>();
  const auto& weapons = *At("Player")->GetComponentInChildren<fps::WeaponHandler>(true);
  Diagnostics diagnostics;
  std::string error;
  TemplateLibrary& templates = engine.GetSystem<ContentLibrary>()->Templates();
  ASSERT_FALSE(inventory.ItemCapacities().empty());
  for (const auto& entry : inventory.ItemCapacities()) {
    SCOPED_TRACE(entry.itemType);
    const bool given = entry.itemType == "AssaultRifle01" || entry.itemType == "Pistol01";
    EXPECT_EQ(entry.count, given ? 1 : 0);
    const fps::Weapon* w = weapons.Find(entry.weapon);
    ASSERT_NE(w, nullptr) << entry.weapon;
    const SceneObject* prototype =
        templates.Get("fps/weapons/" + entry.weapon, TemplateLibrary::Use::Reference, diagnostics, error);
    ASSERT_NE(prototype, nullptr) << error;
    const int spare = prototype->GetComponent<fps::Weapon>()->reserveRounds;
    EXPECT_EQ(w->reserveRounds, given ? spare + w->magazineSize : spare);
  }
}

}  // namespace
}  // namespace trifront::testing
