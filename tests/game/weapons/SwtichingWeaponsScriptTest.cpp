// The mission's weapon switcher in a scene built in code: the stored weapon at the start,
// next and previous weapon, the weapon panel, the loadout slots, the gift of the daily bonus,
// the pistol after a death and the deathmatch weapon.

#include "game/profile/ProfileKeys.h"
#include "game/weapons/WeaponsFixture.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace trifront::testing {
namespace {

using SwitcherTest = WeaponsTest;

TEST_F(SwitcherTest, TheFirstMissionStartsWithThePistolItsIconAndBothButtons) {
  prefs.SetInt(keys::kEW, 1);
  prefs.SetString(keys::kWeaponOne, "2Pistol");
  prefs.SetString(keys::kWeaponTwo, "3Shotgun");
  Start();
  EXPECT_EQ(InHand(), "2Pistol");
  EXPECT_EQ(icon->sprite.name, "icon_1");
  EXPECT_EQ(Switcher().wID, 1);
  EXPECT_TRUE(zoomButton->ActiveSelf());
  EXPECT_TRUE(fireModeButton->ActiveSelf());
  EXPECT_EQ(Switcher().equipWeapon1_Name, "2Pistol");
  EXPECT_EQ(Switcher().equipWeapon2_Name, "3Shotgun");
  EXPECT_FLOAT_EQ(engine.GetTime().fixedDeltaTime, 0.02f);
}

TEST_F(SwitcherTest, AStoredWeaponThatCannotBeHeldIsReportedAndThePistolUsed) {
  // The values fail for different reasons: 8 is inside the table but is no weapon, 12 and -1 lie
  // outside it, and the string and the float have the wrong type even though 4 itself would be a
  // valid index.
  const PrefsValue bad[] = {PrefsValue{int32_t{8}}, PrefsValue{int32_t{12}}, PrefsValue{int32_t{-1}},
                            PrefsValue{std::string("4")}, PrefsValue{4.0f},
                            PrefsValue{int32_t{5}}};  // the sniper, not owned
  for (const PrefsValue& value : bad) {
    prefs.Set(keys::kEW, value);
    // The capture has to be open before Start, since the stored weapon is read and reported while
    // the scene starts.
    LogCapture log;
    Start();
    EXPECT_EQ(InHand(), "2Pistol") << FormatPrefsValue(value);
    EXPECT_TRUE(log.ContainsError(keys::kEW)) << FormatPrefsValue(value);
    EXPECT_EQ(*prefs.Find(keys::kEW), value) << "what is stored stays as it was";
  }
}

TEST_F(SwitcherTest, TheStoredGatlingStartsWithoutTheZoomButton) {
  Own({7});
  prefs.SetInt(keys::kEW, 7);
  Start();
  EXPECT_EQ(InHand(), "7GatlingGun");
  EXPECT_FALSE(zoomButton->ActiveSelf());
}

TEST_F(SwitcherTest, AutoFireGivesWayToTapFireForTheSniperAndTheLauncherAtTheStart) {
  struct Case {
    int weapon;
    int autoFire;
    int modeChange;
  };
  // Weapons 5 and 11 with auto fire stored need the change, so modeRuntimeChange is 1. Weapon 4
  // keeps auto fire, and weapon 5 with auto fire already off has nothing to change, so both give
  // 0.
  for (const Case c : {Case{5, 1, 1}, Case{11, 1, 1}, Case{4, 1, 0}, Case{5, 0, 0}}) {
    Own({4, 5, 11});
    prefs.SetInt(keys::kIsAutoFire, c.autoFire);
    prefs.SetInt(keys::kEW, c.weapon);
    Start();
    EXPECT_EQ(Switcher().modeRuntimeChange, c.modeChange) << c.weapon << " auto " << c.autoFire;
    if (c.modeChange == 1) {
      EXPECT_EQ(manager->modeType, 0);
      EXPECT_FALSE(manager->isAutoFiring);
    }
  }
}

TEST_F(SwitcherTest, NextAndPreviousGoRoundTheCarriedWeaponsAndWrap) {
  struct Case {
    std::vector<int> owned;
    int start;
    int step;
    std::vector<int> visits;
  };
  // The ring is 0 and 1 plus the owned weapons in rising order. Going forwards from 1 with 4, 7
  // and 11 owned visits 4, 7 and 11, then wraps to 0 and comes back to 1; going backwards from 1
  // reaches 0 first and wraps to 11.
  const Case cases[] = {
      {{}, 1, +1, {0, 1, 0}},
      {{}, 1, -1, {0, 1}},
      {{4, 7, 11}, 1, +1, {4, 7, 11, 0, 1}},
      {{4, 7, 11}, 1, -1, {0, 11, 7, 4, 1}},
      {{2, 3, 9, 10}, 10, +1, {0, 1, 2, 3, 9, 10}},
      {{6}, 6, -1, {1, 0, 6}},
  };
  for (const Case& c : cases) {
    // The unlock flags of the case before are still in the prefs, so they are cleared first. Index
    // 8 is left out because it is no weapon and has no unlock flag.
    for (int i = 2; i < 12; ++i) {
      if (i != 8) prefs.SetInt(WeaponCatalog::UnlockKey(i), 0);
    }
    for (int i : c.owned) prefs.SetInt(WeaponCatalog::UnlockKey(i), 1);
    prefs.SetInt(keys::kEW, c.start);
    Start();
    std::vector<int> seen;
    for (size_t k = 0; k < c.visits.size(); ++k) {
      if (c.step > 0) {
        Switcher().NWeapon();
      } else {
        Switcher().PWeapon();
      }
      // wID has moved by the time each call returns, so the steps can follow one another without a
      // frame between them. The weapon in hand is compared only after Settle.
      seen.push_back(Switcher().wID);
    }
    EXPECT_EQ(seen, c.visits) << "from " << c.start << " step " << c.step;
    Settle();
    EXPECT_EQ(InHand(), kWeaponNames[static_cast<size_t>(c.visits.back())]);
    EXPECT_EQ(icon->sprite.name, "icon_" + std::to_string(c.visits.back()));
  }
}

TEST_F(SwitcherTest, CyclingOntoTheGatlingHidesZoomAndLeavesTheScope) {
  Own({7});
  Start();
  manager->ISZoom();
  // The scope must really be up here, or finding isZoom false after the switch would prove
  // nothing.
  ASSERT_TRUE(manager->isZoom);
  Switcher().NWeapon();  // 1 -> 7
  EXPECT_EQ(Switcher().wID, 7);
  EXPECT_FALSE(manager->isZoom);
  EXPECT_FALSE(zoomButton->ActiveSelf());
  Switcher().NWeapon();  // 7 -> 0
  EXPECT_TRUE(zoomButton->ActiveSelf());
}

TEST_F(SwitcherTest, TheKeysCycleAndPickThroughTheSwitcher) {
  Own({4, 9});
  Start();
  // Both handlers must have been set during Start, as the lines below call them the way a key
  // press would.
  ASSERT_TRUE(input->onCycleWeapon);
  ASSERT_TRUE(input->onWeaponSlot);
  input->onCycleWeapon(-1);
  EXPECT_EQ(Switcher().wID, 0);
  input->onWeaponSlot(4);  // the fourth carried: 0, 1, 4, 9
  EXPECT_EQ(Switcher().wID, 9);
  input->onWeaponSlot(5);  // past the last: nothing
  EXPECT_EQ(Switcher().wID, 9);
  Settle();
  // The number in a weapon's name is not always its index: index 9 is "10CQ16", while index 7 is
  // "7GatlingGun".
  EXPECT_EQ(InHand(), "10CQ16");
}

TEST_F(SwitcherTest, CyclingStartsFromTheWeaponInHandWhoeverChangedIt) {
  Own({4, 6});
  Start();
  // This goes straight to the weapon handler, past the switcher. wID has to follow it, so that the
  // next step leads from 4 to 6 and not from 1 to 4.
  weapons->SelectWeaponByName("4AssaultRifle");
  Settle();
  EXPECT_EQ(Switcher().wID, 4);
  Switcher().NWeapon();
  EXPECT_EQ(Switcher().wID, 6);
}

TEST_F(SwitcherTest, ThePanelStopsTheClockAndItsChoiceComesOutHalfASecondAfterTheResume) {
  Own({7});
  Start();
  Switcher().BtnOnWeaponSwitchClick();
  EXPECT_TRUE(Switcher().IsWeaponPanelOpen());
  EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
  Seconds(2);  // the clock stands: nothing changes while the panel is open
  EXPECT_EQ(InHand(), "2Pistol");
  Switcher().BtnOnWeaponClick(7);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  // The zoom button and the fire mode follow the click at once, ahead of the weapon itself, which
  // is still the pistol for another half second.
  EXPECT_FALSE(zoomButton->ActiveSelf());
  EXPECT_EQ(manager->modeType, 1);
  // The wait is tested from both sides: after 0.4 s no switch has begun, and 0.2 s more brings the
  // total to 0.6 s, past the delay.
  Seconds(0.4f);
  EXPECT_EQ(weapons->IsSwitching(), false) << "the switch waits 0.5 s";
  Seconds(0.2f);
  Settle();
  EXPECT_EQ(InHand(), "7GatlingGun");
  EXPECT_FALSE(prefs.HasKey(keys::kEW)) << "the panel's choice is not stored";
  Switcher().BtnOnWeaponSwitchClick();
  Switcher().BtnOnWeaponClick(0);
  EXPECT_TRUE(zoomButton->ActiveSelf());
}

TEST_F(SwitcherTest, ThePanelRefusesWeaponsNotCarriedAndBackClosesItWithoutAChoice) {
  Start();
  Switcher().BtnOnWeaponSwitchClick();
  // Index 5 is a weapon the player does not own, 8 is no weapon, and 12 and -1 are outside the
  // table. A refused click leaves the panel open, so the next index can be tried without reopening
  // it.
  for (int index : {5, 8, 12, -1}) {
    LogCapture log;
    Switcher().BtnOnWeaponClick(index);
    EXPECT_TRUE(log.ContainsError("does not carry")) << index;
    EXPECT_TRUE(Switcher().IsWeaponPanelOpen());
  }
  Switcher().CloseWeaponPanel();
  EXPECT_FALSE(Switcher().IsWeaponPanelOpen());
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  // A second on the running clock is longer than the 0.5 s delay, so a refused choice that had
  // been queued after all would have come out by now.
  Seconds(1);
  EXPECT_EQ(InHand(), "2Pistol");
}

TEST_F(SwitcherTest, ThePanelLocksWhatIsNotCarriedMarksTheWeaponInHandAndOpensNewlyWonWeapons) {
  Own({3});
  Start();
  Switcher().BtnOnWeaponSwitchClick();
  for (int i = 0; i < 12; ++i) {
    // Weapons 0 and 1 are carried without an unlock flag and 3 comes from Own, so the other nine
    // entries, 8 among them, must show their lock.
    const bool open = i == 0 || i == 1 || i == 3;
    EXPECT_EQ(locks[i]->ActiveSelf(), !open) << i;
    EXPECT_EQ(buttons[i]->interactable, open) << i;
    EXPECT_EQ(marks[i]->Enabled(), i == 1) << i;
  }
  Switcher().CloseWeaponPanel();
  // The two calls follow each other with no time between them. Both weapons become available, but
  // the later one, 9, ends up in hand, which is why its mark is checked at the end.
  Switcher().BtnOnWeaponChangeByIDGift();  // weapon 4 is won during the mission
  Switcher().EquipWeaponByIDPickUp(9);     // and weapon 9 picked up
  Seconds(1);
  Settle();
  Switcher().BtnOnWeaponSwitchClick();
  for (int i : {4, 9}) {
    EXPECT_FALSE(locks[i]->ActiveSelf()) << i;
    EXPECT_TRUE(buttons[i]->interactable) << i;
  }
  EXPECT_TRUE(marks[9]->Enabled());
}

TEST_F(SwitcherTest, TheLoadoutSlotsGiveThePlayerTheirWeaponsWithTheirButtonRules) {
  struct Case {
    const char* slot;
    bool zoomShown;
    bool fireModeShown;
  };
  const Case cases[] = {
      {"4AssaultRifle", true, true},
      {"7GatlingGun", false, true},
      {"8AssaultSniper", true, false},
      {"11GrenadeLauncherGun123", false, false},
  };
  for (const Case& c : cases) {
    prefs.SetString(keys::kWeaponOne, "2Pistol");
    prefs.SetString(keys::kWeaponTwo, c.slot);
    Start();
    // Auto fire is switched on before the slot is used, so that tap fire after taking the sniper
    // can only come from the switch.
    manager->SwitchToAutoFire();
    Switcher().BtnOnWeapon2EquipClick();
    Settle();
    EXPECT_EQ(InHand(), c.slot);
    EXPECT_EQ(zoomButton->ActiveSelf(), c.zoomShown) << c.slot;
    EXPECT_EQ(fireModeButton->ActiveSelf(), c.fireModeShown) << c.slot;
    if (std::string(c.slot) == "8AssaultSniper") {
      EXPECT_EQ(manager->modeType, 0) << "the sniper forces tap fire";
    }
    // Going back to the pistol must bring both buttons back, whichever of them the weapon in the
    // second slot had hidden.
    Switcher().BtnOnWeapon1EquipClick();
    Settle();
    EXPECT_EQ(InHand(), "2Pistol");
    EXPECT_TRUE(zoomButton->ActiveSelf());
    EXPECT_TRUE(fireModeButton->ActiveSelf());
  }
}

TEST_F(SwitcherTest, TheSlotLabelsNameTheSlotsWeaponsAndFallBackToTheStoredName) {
  prefs.SetString(keys::kWeaponOne, "4AssaultRifle");
  prefs.SetString(keys::kWeaponTwo, "Banana");
  std::array<Handle<ui::Text>, 2> labels;
  // The callback adds to the scene that Start sets up, so it must be assigned before Start is
  // called. It fills labels by reference, which lets the test read the texts afterwards.
  extra = [&](trifront::Scene& s) {
    weapons->Object().FindChild("4AssaultRifle")->GetComponent<fps::Weapon>()->displayName = "AK-47";
    for (auto& label : labels) {
      label = &s.CreateObject("SlotLabel").AddComponent<ui::Text>();
      switcher->slotNames.push_back(label);
    }
  };
  Start();
  EXPECT_EQ(labels[0]->text, "AK-47");
  EXPECT_EQ(labels[1]->text, "Banana") << "a name the mission has no weapon for is shown as stored";
}

TEST_F(SwitcherTest, ASlotHoldingNoWeaponOfTheMissionIsReportedAndNothingChanges) {
  prefs.SetString(keys::kWeaponTwo, "Banana");
  Start();
  LogCapture log;
  Switcher().BtnOnWeapon2EquipClick();
  Settle();
  EXPECT_TRUE(log.ContainsError("Banana"));
  EXPECT_EQ(InHand(), "2Pistol");
}

TEST_F(SwitcherTest, TheGiftHandsOverTheTwoPrizesInTurnAndThenNothing) {
  Start();
  // The count under k1stTime picks the prize: at 0 the press gives weapon 4, at 1 it gives weapon
  // 7, and at 2 it returns -1 and leaves the stored weapon and the count alone.
  EXPECT_EQ(Switcher().BtnOnWeaponChangeByIDGift(), 4);
  EXPECT_EQ(prefs.GetInt(keys::kIsAK47), 1);
  EXPECT_EQ(prefs.GetInt(keys::kEW), 4);
  EXPECT_EQ(prefs.GetInt(keys::k1stTime), 1) << "the prize is counted at once";
  EXPECT_EQ(InHand(), "2Pistol");
  Seconds(0.6f);
  Settle();
  EXPECT_EQ(InHand(), "4AssaultRifle");

  EXPECT_EQ(Switcher().BtnOnWeaponChangeByIDGift(), 7);
  EXPECT_EQ(prefs.GetInt(keys::kIsGatling), 1);
  EXPECT_EQ(prefs.GetInt(keys::kEW), 7);
  EXPECT_EQ(prefs.GetInt(keys::k1stTime), 2);
  Seconds(0.6f);
  Settle();
  EXPECT_EQ(InHand(), "7GatlingGun");

  EXPECT_EQ(Switcher().BtnOnWeaponChangeByIDGift(), -1);
  Seconds(0.6f);
  Settle();
  EXPECT_EQ(InHand(), "7GatlingGun");
  EXPECT_EQ(prefs.GetInt(keys::kEW), 7);
  EXPECT_EQ(prefs.GetInt(keys::k1stTime), 2);
}

TEST_F(SwitcherTest, TwoGiftPressesInHalfASecondGiveBothPrizesNotTheFirstTwice) {
  Start();
  Switcher().BtnOnWeaponChangeByIDGift();
  // This press comes before the first prize is in hand. It gives weapon 7 because the first press
  // had already raised the count to 1; if the count waited for the weapon to come out, both
  // presses would find 0 and give weapon 4.
  Switcher().BtnOnWeaponChangeByIDGift();
  EXPECT_EQ(prefs.GetInt(keys::kIsAK47), 1);
  EXPECT_EQ(prefs.GetInt(keys::kIsGatling), 1);
  EXPECT_EQ(prefs.GetInt(keys::k1stTime), 2);
}

TEST_F(SwitcherTest, AGiftCountThatIsNotACountIsReportedAndGivesNothing) {
  // A string and a float are refused even though they spell 1, and so is a negative integer. None
  // of them is converted or overwritten.
  const PrefsValue bad[] = {PrefsValue{std::string("1")}, PrefsValue{1.0f}, PrefsValue{int32_t{-3}}};
  for (const PrefsValue& value : bad) {
    prefs.Set(keys::k1stTime, value);
    Start();
    LogCapture log;
    EXPECT_EQ(Switcher().BtnOnWeaponChangeByIDGift(), -1);
    EXPECT_TRUE(log.ContainsError(keys::k1stTime)) << FormatPrefsValue(value);
    EXPECT_EQ(*prefs.Find(keys::k1stTime), value);
    EXPECT_FALSE(prefs.HasKey(keys::kIsAK47));
  }
}

TEST_F(SwitcherTest, AfterTheDeathTheStoredWeaponIsThePistol) {
  Own({4});
  prefs.SetInt(keys::kEW, 4);
  Start();
  ASSERT_EQ(InHand(), "4AssaultRifle");
  health->Damage(1000);
  // The stored index changes as soon as the damage lands, while the switcher's own wID is checked
  // only after the half-second delay.
  EXPECT_EQ(prefs.GetInt(keys::kEW), 1);
  Seconds(0.6f);
  EXPECT_EQ(Switcher().wID, 1);
}

// The same fixture with mode set to 1 in the constructor, so that it is in place before a test
// calls Start.
class DeathmatchSwitcherTest : public WeaponsTest {
 protected:
  DeathmatchSwitcherTest() { mode = 1; }
};

TEST_F(DeathmatchSwitcherTest, ThePanelsChoiceIsStoredAsTheDeathmatchWeaponWhenItComesOut) {
  Own({5});
  Start();
  Switcher().BtnOnWeaponSwitchClick();
  Switcher().BtnOnWeaponClick(5);
  // The click alone stores nothing; the key is written once the delay has passed and the weapon
  // comes out.
  EXPECT_FALSE(prefs.HasKey(keys::kTDM_Weapon));
  Seconds(0.6f);
  EXPECT_EQ(prefs.GetInt(keys::kTDM_Weapon), 5);
}

TEST_F(SwitcherTest, ACampaignChoiceLeavesTheDeathmatchWeaponAlone) {
  Own({5});
  Start();
  Switcher().BtnOnWeaponClick(5);
  // As long a wait as in the deathmatch test, so a late write of the key would show here too.
  Seconds(0.6f);
  EXPECT_FALSE(prefs.HasKey(keys::kTDM_Weapon));
}

}  // namespace
}  // namespace trifront::testing
