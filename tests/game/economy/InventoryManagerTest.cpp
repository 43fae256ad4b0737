/*
 * Tests a loadout screen with two weapon slots. SelectedWeaponSlot chooses a slot, then
 * BtnEquipWeapon puts a weapon into it, taking the name from the text label under the pressed
 * button. The two names are kept in the screen's labels, the profile and the UserStatsHolder, and
 * ExpectSlots checks that all three agree.
 */
#include "game/GameTest.h"
#include "game/economy/InventoryManager.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class InventoryManagerTest : public GameTest {
 protected:
  InventoryManager* loadout = nullptr;
  ui::Text *one = nullptr, *two = nullptr;
  ui::Image *slot1 = nullptr, *slot2 = nullptr;
  UserStatsHolder* holder = nullptr;

  InventoryManagerTest() {
    // Stored before the screen is built, because it takes its first slots from the profile.
    prefs.SetString(keys::kWeaponOne, "2Pistol");
    prefs.SetString(keys::kWeaponTwo, "3Shotgun");
    holder = &Make("Holder").AddComponent<UserStatsHolder>();
    SceneObject& screen = Make("Loadout");
    loadout = &screen.AddComponent<InventoryManager>();
    one = &Make("One", &screen).AddComponent<ui::Text>();
    two = &Make("Two", &screen).AddComponent<ui::Text>();
    loadout->eqiupWeaponOneText = one;
    loadout->eqiupWeaponTwoText = two;
    loadout->weapon1Slot = &SlotButton("Slot1", slot1);
    loadout->weapon2Slot = &SlotButton("Slot2", slot2);
    Frames();
  }
  // Instance is static and outlives the test; left set, it would still refer to this test's holder
  // when the next test runs.
  ~InventoryManagerTest() override { UserStatsHolder::Instance = nullptr; }

  // Returns the button for the screen's field and hands the image back through the reference, so
  // that tests can check its tint.
  ui::Button& SlotButton(const std::string& name, ui::Image*& image) {
    SceneObject& o = Make(name);
    image = &o.AddComponent<ui::Image>();
    return o.AddComponent<ui::Button>();
  }
  SceneObject& WeaponButton(const std::string& weapon) {
    SceneObject& b = Make("Weapon " + weapon);
    b.AddComponent<ui::Button>();
    Make("Label", &b).AddComponent<ui::Text>().text = weapon;
    return b;
  }
  void ExpectSlots(const std::string& first, const std::string& second) {
    EXPECT_EQ(one->text, first);
    EXPECT_EQ(two->text, second);
    EXPECT_EQ(prefs.GetString(keys::kWeaponOne), first);
    EXPECT_EQ(prefs.GetString(keys::kWeaponTwo), second);
    EXPECT_EQ(holder->selectedWeaponOneName, first);
    EXPECT_EQ(holder->selectedWeaponTwoName, second);
  }
};

TEST_F(InventoryManagerTest, StartsFromTheStoredSlotsAndCopiesThemToTheHolder) {
  ExpectSlots("2Pistol", "3Shotgun");
  // 0 means that no slot is chosen yet; a weapon pressed in that state goes nowhere.
  EXPECT_EQ(loadout->selectedSlotID, 0);
}

TEST_F(InventoryManagerTest, TheChosenSlotTurnsRedAndTheOtherGreen) {
  const Color before = slot1->color;
  loadout->SelectedWeaponSlot(3);
  EXPECT_EQ(slot1->color, before) << "only slots 1 and 2 tint";
  loadout->SelectedWeaponSlot(2);
  EXPECT_EQ(slot2->color, InventoryManager::kChosen);
  EXPECT_EQ(slot1->color, InventoryManager::kOther);
  loadout->SelectedWeaponSlot(1);
  EXPECT_EQ(slot1->color, InventoryManager::kChosen);
  EXPECT_EQ(slot2->color, InventoryManager::kOther);
}

TEST_F(InventoryManagerTest, AWeaponGoesIntoTheChosenSlotUnlessTheOtherHoldsIt) {
  // Each step starts from the slots the one before left behind, so the order of the rows matters.
  // The last two columns are the slots expected afterwards.
  struct Step {
    int slot;
    const char* weapon;
    const char* first;
    const char* second;
  };
  const Step steps[] = {
      {0, "4AssaultRifle", "2Pistol", "3Shotgun"},        // no slot chosen yet
      {2, "4AssaultRifle", "2Pistol", "4AssaultRifle"},
      {2, "2Pistol", "2Pistol", "4AssaultRifle"},         // already in slot one
      {1, "4AssaultRifle", "2Pistol", "4AssaultRifle"},   // already in slot two
      {1, "7GatlingGun", "7GatlingGun", "4AssaultRifle"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.weapon) + " into slot " + std::to_string(s.slot));
    // ExpectSlots wants the name back in the profile even in the rows where the weapon is refused,
    // so those must write the slots too.
    prefs.SetString(keys::kWeaponOne, "");  // shows the slots are stored at every choice
    loadout->SelectedWeaponSlot(s.slot);
    loadout->BtnEquipWeapon(&WeaponButton(s.weapon));
    ExpectSlots(s.first, s.second);
  }
}

TEST_F(InventoryManagerTest, AButtonWithoutAWeaponNameChangesNothing) {
  // A slot is chosen first, so that the calls below fail for want of a weapon and not for want of
  // a slot.
  loadout->SelectedWeaponSlot(1);
  SceneObject& bare = Make("Bare");
  LogCapture log;
  loadout->BtnEquipWeapon(&bare);
  loadout->BtnEquipWeapon(nullptr);
  loadout->BtnEquipWeapon(&WeaponButton(""));
  // One error for each of the three calls, the null button included.
  EXPECT_EQ(log.ErrorCount(), 3u);
  ExpectSlots("2Pistol", "3Shotgun");
}

}  // namespace
}  // namespace trifront::testing
