// The mission HUD names the weapon in hand once: whichever weapon comes out, exactly one shown
// label reads its display name, and the weapon button is there to change it.

#include "game/campaign/MissionRigScene.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trifront::testing {
namespace {

class MissionRigWeaponNameTest : public MissionRigScene {
 protected:
  // The shown labels of the HUD's status and controls that read `text`, by path. The loadout
  // slots name the two weapons carried, in hand or not: choices, not the weapon in hand.
  std::vector<std::string> ShownLabels(const std::string& text) {
    std::vector<std::string> found;
    for (const char* part : {"HUD/Status", "HUD/Controls"}) {
      for (const ui::Text* label : At(part)->GetComponentsInChildren<ui::Text>()) {
        const std::string path = label->Object().Path();
        if (label->Object().ActiveInHierarchy() && label->text == text && path.find("/LoadoutSlots/") == std::string::npos) {
          found.push_back(path);
        }
      }
    }
    return found;
  }
};

TEST_F(MissionRigWeaponNameTest, TheWeaponInHandIsNamedOnceOnTheHud) {
  Start();
  fps::WeaponHandler& weapons = *At("Player")->GetComponentInChildren<fps::WeaponHandler>(true);
  const auto drawn = [&] { return weapons.Current() && weapons.Current()->IsDrawn() && !weapons.IsSwitching(); };
  ASSERT_TRUE(RealSecondsUntil(drawn, 3));
  for (const char* weapon : {"4AssaultRifle", "3Shotgun", "2Pistol"}) {
    ASSERT_TRUE(weapons.SelectWeaponByName(weapon)) << weapon;
    ASSERT_TRUE(RealSecondsUntil(drawn, 3)) << weapon;
    const std::string name = weapons.Current()->displayName;
    ASSERT_FALSE(name.empty()) << weapon;
    EXPECT_EQ(ShownLabels(name), std::vector<std::string>{"Mission/HUD/Status/WeaponName"}) << weapon;
  }
  EXPECT_TRUE(Shown("HUD/Controls/WeaponButton"));
}

}  // namespace
}  // namespace trifront::testing
