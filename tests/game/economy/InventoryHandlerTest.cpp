/*
 * Tests the weapon shop through the calls its buttons make: OnWeaponClick shows an item, BtnBuy
 * pays for it and SelectEquipedWeapon equips it. Cash, unlock keys, grenades and the equipped item
 * live in the stored profile and change at once, while the cash and grenade labels follow in timed
 * steps. The shop reads the profile when its object becomes active, so a test stores its values
 * first and then opens it.
 */
#include "game/GameTest.h"
#include "game/economy/InventoryHandler.h"
#include "game/economy/ShopWeaponModel.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"
#include "platform/fps/Weapon.h"
#include "platform/ui/Text.h"

#include "support/allocations/AllocationCounter.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// Item, its unlock key and its lock icon, as the shop sells them.
struct Lockable {
  int item;
  const char* key;
  int icon;
};
// Items 0 and 1 are missing because the knife and the pistol need no unlocking, and 8 because it
// is the grenade pack. That gap shifts the icons: up to item 7 the icon is the item less 2, from
// item 9 on it is the item less 3.
constexpr Lockable kLockables[] = {
    {2, keys::kIsM5, 0},      {3, keys::kIsAdShotGun, 1}, {4, keys::kIsAK47, 2}, {5, keys::kIsSniper, 3},
    {6, keys::kIsHMG, 4},     {7, keys::kIsGatling, 5},   {9, keys::kIsCQ, 6},   {10, keys::kIsScarl, 7},
    {11, keys::kIsPDR, 8},
};

class InventoryHandlerTest : public GameTest {
 protected:
  SceneObject& shopObject = Make("Shop");
  InventoryHandler* shop = nullptr;
  std::vector<SceneObject*> models, locks;
  SceneObject *select = nullptr, *buy = nullptr, *dialog = nullptr, *grenadeTag = nullptr;
  SceneObject *accuracyTitle = nullptr, *capacityTitle = nullptr;
  ui::Text *damage = nullptr, *accuracy = nullptr, *capacity = nullptr, *cash = nullptr, *grenades = nullptr;

  InventoryHandlerTest() {
    prefs.SetInt(keys::kEW, 1);
    // Closed while its fields are filled in; Open() makes it active once the profile is ready.
    shopObject.SetActive(false);
    shop = &shopObject.AddComponent<InventoryHandler>();
    for (int i = 0; i < InventoryHandler::kItems; ++i) {
      models.push_back(&Make("Model" + std::to_string(i), &shopObject));
      shop->weaponModels.emplace_back(models.back());
      // Prices and statistics differ from item to item, so a mixed-up index shows as a wrong
      // number: item 4 costs 1400 and has damage 14.
      shop->weaponsAmount.push_back(1000 + 100 * i);
      shop->damage.push_back(10 + i);
      shop->accuacy.push_back(50 + i);
      shop->capacity.push_back(20 + i);
    }
    // One icon for each row of kLockables, in the order of its icon column.
    for (int i = 0; i < 9; ++i) {
      locks.push_back(&Make("Lock" + std::to_string(i), &shopObject));
      shop->weaponsLockIcon.emplace_back(locks.back());
    }
    select = &Button("Select");
    buy = &Button("Buy");
    shop->selectBtnTM = select;
    shop->btnBuy = buy;
    dialog = &Make("Dialog", &shopObject);
    dialog->SetActive(false);
    shop->dialog = dialog;
    grenadeTag = &Make("GrenadeTag", &shopObject);
    shop->grenadeTag = grenadeTag;
    accuracyTitle = &Make("AccuracyTitle", &shopObject);
    capacityTitle = &Make("CapacityTitle", &shopObject);
    shop->accuracyTitle = accuracyTitle;
    shop->capacityTitle = capacityTitle;
    damage = &Label("Damage");
    accuracy = &Label("Accuracy");
    capacity = &Label("Capacity");
    cash = &Label("Cash");
    grenades = &Label("Grenades");
    shop->damageTM = damage;
    shop->accuracyTM = accuracy;
    shop->bulletCapacityTM = capacity;
    shop->currentCash = cash;
    shop->grenadeCounter = grenades;
  }

  // Only the object and its text label are made, with no button component, since the tests call
  // the shop's methods themselves.
  SceneObject& Button(const std::string& name) {
    SceneObject& b = Make(name, &shopObject);
    Make("Label", &b).AddComponent<ui::Text>();
    return b;
  }
  ui::Text& Label(const std::string& name) { return Make(name, &shopObject).AddComponent<ui::Text>(); }
  // Expects the label to be the first child, as Button() builds it. The reference points into the
  // live text, so it must not outlast the button.
  static const std::string& LabelOf(const SceneObject* button) {
    return button->Children().front()->GetComponent<ui::Text>()->text;
  }
  // Overwrites the stored cash, so a test that reopens the shop has to pass the current amount. A
  // shop that is already open must be deactivated first, or nothing is read again.
  void Open(int storedCash = 0) {
    prefs.SetInt(keys::kCurrentCash, storedCash);
    cash->text = std::to_string(storedCash);
    shopObject.SetActive(true);
    Frames();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  int ShownModels() const {
    return static_cast<int>(std::count_if(models.begin(), models.end(), [](SceneObject* m) { return m->ActiveSelf(); }));
  }
};

TEST_F(InventoryHandlerTest, FirstRunOpensOnThePistolEquippedAndEveryLockedWeaponAsksItsPriceInVain) {
  Open(0);
  EXPECT_EQ(shop->selectedWeaponID, 1);
  EXPECT_TRUE(models[1]->ActiveSelf());
  EXPECT_EQ(ShownModels(), 1);
  EXPECT_TRUE(select->ActiveSelf());
  EXPECT_EQ(LabelOf(select), "EQUIPPED");
  EXPECT_FALSE(buy->ActiveSelf());
  for (const Lockable& l : kLockables) {
    SCOPED_TRACE(l.item);
    shop->OnWeaponClick(l.item);
    EXPECT_TRUE(models[l.item]->ActiveSelf());
    EXPECT_EQ(ShownModels(), 1);
    EXPECT_TRUE(buy->ActiveSelf());
    EXPECT_FALSE(select->ActiveSelf()) << "a locked weapon cannot be chosen";
    EXPECT_EQ(LabelOf(buy), std::to_string(1000 + 100 * l.item));
    // With no cash at all the purchase must only bring up the dialog: the key, the cash and the
    // lock icon stay as they were.
    shop->BtnBuy();
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(prefs.GetInt(l.key), 0);
    EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 0);
    EXPECT_TRUE(locks[l.icon]->ActiveSelf());
  }
  shop->OnWeaponClick(0);
  EXPECT_FALSE(dialog->ActiveSelf()) << "showing another item hides the dialog";
  EXPECT_TRUE(select->ActiveSelf());
  EXPECT_EQ(LabelOf(select), "SELECT");
  EXPECT_FALSE(buy->ActiveSelf()) << "the knife is always owned";
}

TEST_F(InventoryHandlerTest, CashBelowThePriceBuysNothingAndCashEqualToItIsEnough) {
  struct Case {
    int cash;
    bool bought;
  };
  // Item 4 costs 1400, so the three cases are 1399, exactly 1400, and 4000, which leaves 2600.
  const int price = 1000 + 100 * 4;
  for (const Case c : {Case{price - 1, false}, Case{price, true}, Case{price + 2600, true}}) {
    SCOPED_TRACE(c.cash);
    // Locks the weapon again and closes the shop, since the case before may have bought it and the
    // new cash is read on opening.
    prefs.SetInt(keys::kIsAK47, 0);
    shopObject.SetActive(false);
    Open(c.cash);
    shop->OnWeaponClick(4);
    shop->BtnBuy();
    EXPECT_EQ(prefs.GetInt(keys::kIsAK47), c.bought ? 1 : 0);
    EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), c.bought ? c.cash - price : c.cash);
    EXPECT_EQ(dialog->ActiveSelf(), !c.bought);
    EXPECT_EQ(locks[2]->ActiveSelf(), !c.bought);
  }
}

TEST_F(InventoryHandlerTest, ABoughtWeaponLosesItsLockAndIsEquippedForBothModes) {
  Open(5000);
  shop->OnWeaponClick(9);
  shop->BtnBuy();
  EXPECT_EQ(prefs.GetInt(keys::kIsCQ), 1);
  EXPECT_FALSE(locks[6]->ActiveSelf());
  EXPECT_FALSE(buy->ActiveSelf());
  EXPECT_TRUE(select->ActiveSelf());
  EXPECT_EQ(LabelOf(select), "SELECT");
  EXPECT_EQ(prefs.GetInt(keys::kEW), 1) << "buying does not equip";
  shop->SelectEquipedWeapon();
  EXPECT_EQ(prefs.GetInt(keys::kEW), 9);
  // Equipping writes a second key for Team Deathmatch, so both modes start with the same weapon.
  EXPECT_EQ(prefs.GetInt(keys::kTDM_Weapon), 9);
  EXPECT_EQ(LabelOf(select), "EQUIPPED");
  // Open again: the shop shows the equipped weapon and its lock stays off.
  shopObject.SetActive(false);
  // The cash left after the purchase is passed in because the default of 0 would wipe it.
  Open(prefs.GetInt(keys::kCurrentCash));
  EXPECT_EQ(shop->selectedWeaponID, 9);
  EXPECT_EQ(LabelOf(select), "EQUIPPED");
  EXPECT_FALSE(locks[6]->ActiveSelf());
}

TEST_F(InventoryHandlerTest, TheCashLabelCountsDownInStepsOf500AndIsSetRightWhenTheShopCloses) {
  // Deliberately no multiple of 500: three steps take the label from 4000 to 2500, which is 300
  // below the stored 2800. Closing the shop has to put that right.
  shop->weaponsAmount[5] = 1200;
  Open(4000);
  shop->OnWeaponClick(5);
  shop->BtnBuy();
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 2800) << "stored at once";
  EXPECT_EQ(cash->text, "4000");
  // 0.06 s rounds to four frames, just past the first step at 0.05 s; the next three frames reach
  // the second.
  Seconds(0.06);
  EXPECT_EQ(cash->text, "3500");
  Seconds(0.05);
  EXPECT_EQ(cash->text, "3000");
  Seconds(0.3);
  EXPECT_EQ(cash->text, "2500") << "three steps of 500 for a price of 1200";
  shopObject.SetActive(false);
  EXPECT_EQ(cash->text, "2800");
}

TEST_F(InventoryHandlerTest, OpeningTheShopShowsTheStoredCashWhateverTheLabelHeld) {
  prefs.SetInt(keys::kCurrentCash, 7300);
  cash->text = "0";  // the scene's placeholder
  // Open() would write the label itself and hide what is tested. No frame runs afterwards either,
  // so the label must be right as soon as the shop is active.
  shopObject.SetActive(true);
  EXPECT_EQ(cash->text, "7300");
}

TEST_F(InventoryHandlerTest, AGrenadePackAddsSixToTheStockAtOnceAndTheLabelCountsUpByOne) {
  prefs.SetInt(keys::kGrenadeCounter, 3);
  Open(10000);
  shop->OnWeaponClick(InventoryHandler::kGrenadePack);
  EXPECT_EQ(grenades->text, "3");
  EXPECT_FALSE(select->ActiveSelf());
  EXPECT_TRUE(buy->ActiveSelf());
  EXPECT_TRUE(grenadeTag->ActiveSelf());
  EXPECT_FALSE(accuracyTitle->ActiveSelf());
  EXPECT_FALSE(capacityTitle->ActiveSelf());
  EXPECT_EQ(accuracy->text, "");
  EXPECT_EQ(capacity->text, "");
  shop->BtnBuy();
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 9);
  // The pack is item 8, so it costs 1000 + 100 * 8 = 1800.
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 10000 - 1800);
  // The stock already holds 9 while the label climbs from 3, one grenade every 0.05 s.
  for (int step = 1; step <= 6; ++step) {
    Seconds(0.05);
    EXPECT_EQ(grenades->text, std::to_string(3 + step)) << "step " << step;
  }
  // More time than the six steps need, to show that the label stops at 9.
  Seconds(0.5);
  EXPECT_EQ(grenades->text, "9");
  EXPECT_FALSE(select->ActiveSelf()) << "a pack is never equipped";
  EXPECT_TRUE(buy->ActiveSelf()) << "more packs may be bought";
  shop->SelectEquipedWeapon();
  EXPECT_EQ(prefs.GetInt(keys::kEW), 1);
}

TEST_F(InventoryHandlerTest, StatisticsComeFromTheWeaponTuningWhereTheModelHasOne) {
  // The rifle is a template and not part of the scene; the shop model only refers to it, and its
  // numbers then replace those in the shop's own lists.
  SceneObject& rifle = engine.Templates().CreateObject("Rifle");
  auto& tuning = rifle.AddComponent<fps::Weapon>();
  tuning.damage = 13;
  tuning.pellets = 9;  // 117 a shot: more than a soldier's 100
  tuning.hipSpread = 4.5f;
  tuning.aimSpread = 3.5f;  // a mean of 4 degrees
  tuning.magazineSize = 7;
  shopObject.SetActive(false);
  models[3]->AddComponent<ShopWeaponModel>().weapon = TemplateRef{&rifle};
  Open(0);
  shop->OnWeaponClick(3);
  // 13 * 9 = 117 would be more than a soldier's whole health, so the display stops at 100%.
  EXPECT_EQ(damage->text, "100%");
  EXPECT_EQ(accuracy->text, "60%");
  EXPECT_EQ(capacity->text, "7");
  EXPECT_TRUE(accuracyTitle->ActiveSelf());
  EXPECT_FALSE(grenadeTag->ActiveSelf());
  shop->OnWeaponClick(2);  // no tuning: the editor's numbers
  EXPECT_EQ(damage->text, "12%");
  EXPECT_EQ(accuracy->text, "52%");
  EXPECT_EQ(capacity->text, "22");
}

TEST_F(InventoryHandlerTest, AStoredEquippedIndexThatIsNoWeaponOpensOnThePistol) {
  // 8 is the grenade pack, which cannot be equipped, 12 is one past the last item and -3 is below
  // the first.
  for (int stored : {8, 12, -3}) {
    SCOPED_TRACE(stored);
    prefs.SetInt(keys::kEW, stored);
    LogCapture log;
    shopObject.SetActive(false);
    Open(0);
    EXPECT_EQ(shop->selectedWeaponID, 1);
    EXPECT_TRUE(models[1]->ActiveSelf());
    EXPECT_TRUE(log.ContainsError("\"EW\""));
    EXPECT_EQ(prefs.GetInt(keys::kEW), stored) << "the shop stores nothing the player did not choose";
  }
}

TEST_F(InventoryHandlerTest, ItemsOutsideTheShopAndLockedWeaponsAreRefused) {
  Open(100000);
  LogCapture log;
  // Both indices lie just outside the valid range of 0 to 11. Each logs one error, and the pistol
  // stays on show.
  shop->OnWeaponClick(12);
  shop->OnWeaponClick(-1);
  EXPECT_EQ(shop->selectedWeaponID, 1);
  EXPECT_EQ(log.ErrorCount(), 2u);
  shop->OnWeaponClick(6);
  shop->SelectEquipedWeapon();  // the select button is hidden; a stray call changes nothing
  EXPECT_EQ(prefs.GetInt(keys::kEW), 1);
  // Taking away a price of -50 would add 50 to the cash, so the purchase has to be refused as a
  // whole: no unlock and no change in cash.
  shop->weaponsAmount[6] = -50;
  shop->BtnBuy();
  EXPECT_EQ(prefs.GetInt(keys::kIsHMG), 0);
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 100000) << "a negative price never pays the player";
}

// This display numbers its icons differently from the nine in kLockables: the AK-47 has icon 1
// here and icon 2 there.
TEST_F(InventoryHandlerTest, TheTenIconLockDisplayHidesTheIconsOfSetKeys) {
  std::vector<SceneObject*> ten;
  shop->weaponsLockIcon.clear();
  for (int i = 0; i < 10; ++i) {
    ten.push_back(&Make("Icon" + std::to_string(i), &shopObject));
    shop->weaponsLockIcon.emplace_back(ten.back());
  }
  prefs.SetInt(keys::kIsGrenadeLauncher, 1);  // icon 6
  prefs.SetInt(keys::kIsAK47, 1);             // icon 1
  prefs.SetInt(keys::kIsPDR, 2);              // icon 9: any non-zero value
  Open(0);
  // Opening the shop may already have hidden some icons by the other numbering, so all are shown
  // again and only the effect of DisableLockIcons is measured.
  for (SceneObject* icon : ten) icon->SetActive(true);
  shop->DisableLockIcons();
  const bool hidden[10] = {false, true, false, false, false, false, true, false, false, true};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(!ten[i]->ActiveSelf(), hidden[i]) << "icon " << i;
}

TEST_F(InventoryHandlerTest, CountingTheLabelsAllocatesNothing) {
  shop->weaponsAmount[8] = 500;
  Open(100000);
  shop->OnWeaponClick(8);
  shop->BtnBuy();
  // 100000 in steps of 500 is 200 steps, about 10 s at 0.05 s each, so the count is still running
  // during the measured second.
  shop->ReductCash(100000, 500);  // a long count, well past the first steps
  Seconds(0.5);                   // the purchase's own counts done
  // Starts only after the warm-up, so that allocations made when a count begins are left out.
  AllocationCounter counter;
  Seconds(1);
  EXPECT_EQ(counter.Stop(), 0);
  // The label did move, so the zero above does not come from a count that never started.
  EXPECT_NE(cash->text, "100000");
}

}  // namespace
}  // namespace trifront::testing
