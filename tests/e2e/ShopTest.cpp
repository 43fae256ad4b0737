// The main menu's shop and loadout screen driven as a player would, on a stored profile.

#include "e2e/GameRun.h"

namespace trifront::testing {
namespace {

// Both paths end in a slash so that a widget's name can be added directly.
constexpr const char* kShop = "MenuCanvas/ShopPanel/";
constexpr const char* kLoadout = "MenuCanvas/ShopPanel/Loadout/";

// Builds one script line with its line break, so lines can be joined with + and run in that order.
// The rest is set off by a space only when there is one: Line("click", "A") gives "click A".
std::string Line(const std::string& command, const std::string& path, const std::string& rest = "") {
  return command + " " + path + (rest.empty() ? "" : " " + rest) + "\n";
}
std::string Click(const std::string& path) { return Line("click", path); }
std::string Text(const std::string& path, const std::string& text) { return Line("expect-text", path, text); }
std::string Active(const std::string& path, bool on) { return Line("expect-active", path, on ? "true" : "false"); }

// Every script in these tests starts with this, because each launch begins at the menu with the
// shop closed.
const std::string kOpenShop = "wait-until-scene MainMenu\n" + Click("MenuCanvas/MainPanel/Shop");

class ShopTest : public GameRun {
 protected:
  void SetUp() override { ReturningPlayer(); }
};

TEST_F(ShopTest, TooLittleCashShowsTheDialogAndStoresNothingEnoughUnlocksCountsDownAndEquips) {
  // 5000 lies between the two prices used: too little for the rifle at 6000, enough for the MP5 at
  // 2500, which leaves 2500.
  SetInt(keys::kCurrentCash, 5000);
  // A std::string copy is needed because two character pointers can't be joined with +.
  const std::string shop = kShop;
  // The refused purchase must leave cash, ownership and lock as they were. In the second purchase
  // the stored cash is checked right after the click, but the label only after 0.4 s, since it
  // counts down to the new sum. Buying does not equip: the button says SELECT until it is clicked,
  // and only then do both weapon keys hold 2.
  ExpectHeld(Play(kOpenShop +
                  // The equipped pistol first.
                  Text(shop + "Select/Label", "EQUIPPED") + Active(shop + "Buy", false) +
                  // The rifle costs 6000.
                  Click(shop + "Items/Item4") + Text(shop + "Buy/Label", "6000") + Active(shop + "Select", false) +
                  Click(shop + "Buy") + Active(shop + "Dialog", true) + ExpectPref(keys::kCurrentCash, "5000") +
                  ExpectPref(keys::kIsAK47, "0") + Active(shop + "Items/Item4/Lock", true) +
                  Click(shop + "Dialog/Card/Ok") + Active(shop + "Dialog", false) +
                  // The MP5 costs 2500: five steps of 500 on the label.
                  Click(shop + "Items/Item2") + Click(shop + "Buy") + Active(shop + "Dialog", false) +
                  ExpectPref(keys::kCurrentCash, "2500") + ExpectPref(keys::kIsM5, "1") +
                  Active(shop + "Items/Item2/Lock", false) + Active(shop + "Buy", false) +
                  Text(shop + "Select/Label", "SELECT") + "wait 0.4\n" + Text(shop + "Cash", "2500") +
                  Click(shop + "Select") + Text(shop + "Select/Label", "EQUIPPED") + ExpectPref(keys::kEW, "2") +
                  ExpectPref(keys::kTDM_Weapon, "2") +
                  // Another item, then the bought one again: owned, equipped.
                  Click(shop + "Items/Item1") + Text(shop + "Select/Label", "SELECT") + Click(shop + "Items/Item2") +
                  Text(shop + "Select/Label", "EQUIPPED") + Active(shop + "Buy", false)));
  // Bought for good: the next launch opens the shop on it, unlocked.
  ExpectHeld(Play(kOpenShop + Text(shop + "Select/Label", "EQUIPPED") + Text(shop + "Damage", "16%") +
                  Active(shop + "Items/Item2/Lock", false) + Active(shop + "Items/Item3/Lock", true)));
}

TEST_F(ShopTest, AGrenadePackAddsSixAtOnceCountsUpOnTheLabelAndCanBeBoughtAgain) {
  // 2400 pays for exactly two packs at 1200. The grenades go 3, 9, 15 and the cash 2400, 1200, 0,
  // so the third click on Buy has to bring up the dialog and leave 15.
  SetInt(keys::kCurrentCash, 2400);
  SetInt(keys::kGrenadeCounter, 3);
  const std::string shop = kShop;
  // Unlike a weapon, a pack is never owned: Buy stays visible after the purchase and Select stays
  // hidden. The stored count is 9 at once, while the label is given half a second to count up to
  // it.
  ExpectHeld(Play(kOpenShop + Click(shop + "Items/Item8") + Text(shop + "GrenadeTag/Grenades", "3") +
                  Active(shop + "GrenadeTag", true) + Active(shop + "AccuracyCaption", false) +
                  Text(shop + "Accuracy", "") + Active(shop + "Select", false) + Text(shop + "Buy/Label", "1200") +
                  Click(shop + "Buy") + ExpectPref(keys::kGrenadeCounter, "9") + ExpectPref(keys::kCurrentCash, "1200") +
                  "wait 0.5\n" + Text(shop + "GrenadeTag/Grenades", "9") + Active(shop + "Buy", true) +
                  Active(shop + "Select", false) + Click(shop + "Buy") + ExpectPref(keys::kGrenadeCounter, "15") +
                  ExpectPref(keys::kCurrentCash, "0") + Click(shop + "Buy") + Active(shop + "Dialog", true) +
                  ExpectPref(keys::kGrenadeCounter, "15") +
                  // The cash label counted 500 a step past the stored cash; leaving the shop corrects it.
                  Click(shop + "Dialog/Card/Ok") + Click(shop + "Back") + Click("MenuCanvas/MainPanel/Shop") +
                  Text(shop + "Cash", "0")));
}

TEST_F(ShopTest, LoadoutSlotsTakeOwnedWeaponsOnlyAndNeverTheSameInBoth) {
  // Makes the rifle owned without a purchase. Its button is W4 like Item4 in the shop, but its
  // lock is Lock3.
  SetInt(keys::kIsAK47, 1);
  const std::string loadout = kLoadout;
  // A slot is chosen first and the next weapon clicked goes into it. When the rifle is refused for
  // slot one, that slot stays chosen, so the knife goes there without another click on Slot1. The
  // keys hold the label text, such as 4AssaultRifle, and not an index.
  ExpectHeld(Play(kOpenShop + Click(std::string(kShop) + "LoadoutButton") + "wait 0.1\n" +
                  // First-run slots.
                  Text(loadout + "Slot1/Label", "2Pistol") + Text(loadout + "Slot2/Label", "3Shotgun") +
                  // Owned rifle into slot two.
                  Active(loadout + "Locks/Lock3", false) + Click(loadout + "Slot2") + Click(loadout + "Weapons/W4") +
                  Text(loadout + "Slot2/Label", "4AssaultRifle") + ExpectPref(keys::kWeaponTwo, "4AssaultRifle") +
                  // The same rifle into slot one: it stays in slot two only.
                  Click(loadout + "Slot1") + Click(loadout + "Weapons/W4") + Text(loadout + "Slot1/Label", "2Pistol") +
                  ExpectPref(keys::kWeaponOne, "2Pistol") +
                  // The locked sniper rifle's button lies under its lock, which takes its taps.
                  Active(loadout + "Locks/Lock7", true) +
                  // The knife, always owned.
                  Click(loadout + "Weapons/W0") + Text(loadout + "Slot1/Label", "1Knife") +
                  ExpectPref(keys::kWeaponOne, "1Knife") + ExpectPref(keys::kWeaponTwo, "4AssaultRifle")));
}

TEST_F(ShopTest, AWeaponBoughtAfterTheLoadoutScreenWasOpenCanFillASlotAtOnce) {
  // Exactly the rifle's price, so the purchase goes through.
  SetInt(keys::kCurrentCash, 6000);
  const std::string shop = kShop, loadout = kLoadout;
  // The loadout screen is opened once while the rifle is still locked and closed with Done before
  // the purchase. The second opening must show the lock gone, so locks that were read only at the
  // first opening would fail here.
  ExpectHeld(Play(kOpenShop + Click(shop + "LoadoutButton") + "wait 0.1\n" + Active(loadout + "Locks/Lock3", true) +
                  Click(loadout + "Done") + Click(shop + "Items/Item4") + Click(shop + "Buy") +
                  ExpectPref(keys::kIsAK47, "1") + Click(shop + "LoadoutButton") + Active(loadout + "Locks/Lock3", false) +
                  Click(loadout + "Slot1") + Click(loadout + "Weapons/W4") + ExpectPref(keys::kWeaponOne, "4AssaultRifle")));
}

TEST_F(ShopTest, BackClosesTheLoadoutScreenThenTheDialogThenTheShop) {
  const std::string shop = kShop;
  // The short wait lets the key press take effect before the next line looks at the panels.
  const std::string back = "key Escape\nwait 0.1\n";
  // Each Escape may close one layer only, so after the dialog and after the loadout screen the
  // shop is checked to be still open. The Buy click is there just to bring up the dialog. The
  // third Escape closes the shop and shows the main panel.
  ExpectHeld(Play(kOpenShop + Click(shop + "Items/Item4") + Click(shop + "Buy") + Active(shop + "Dialog", true) +
                  back + Active(shop + "Dialog", false) + Active("MenuCanvas/ShopPanel", true) +
                  Click(shop + "LoadoutButton") + back + Active(shop + "Loadout", false) +
                  Active("MenuCanvas/ShopPanel", true) + back + Active("MenuCanvas/ShopPanel", false) +
                  Active("MenuCanvas/MainPanel", true)));
}

}  // namespace
}  // namespace trifront::testing
