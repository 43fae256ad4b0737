// The shop's loadout screen from content/: its labels keep weapon object names, which are
// what the slots store, while the player reads each weapon by its own name.

#include "game/flow/MenuScreens.h"
#include "game/menus/WeaponNameCaption.h"
#include "game/weapons/WeaponCatalog.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

namespace trifront::testing {
namespace {

class LoadoutNames : public MenuScreens {
 protected:
  std::string Shown(const std::string& path) {
    const SceneObject* o = engine.FindPath("MenuCanvas/ShopPanel/Loadout/" + path);
    const auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "<no label>";
  }
  void OpenLoadout() {
    LoadMenu();
    Tap("MainPanel/Shop");
    Tap("ShopPanel/LoadoutButton");
  }
};

TEST_F(LoadoutNames, EveryWeaponShowsItsOwnNameAndASlotStoresItsObjectName) {
  // Each button's weapon unlocked, so no lock display takes the taps.
  for (int i = 0; i < WeaponCatalog::kCount; ++i) {
    if (const std::string_view key = WeaponCatalog::UnlockKey(i); !key.empty()) prefs.SetInt(std::string(key), 1);
  }
  OpenLoadout();
  Tap("ShopPanel/Loadout/Slot1");
  int buttons = 0;
  // The buttons carry the weapon indices; the grenade pack (8) is no weapon to carry.
  for (int w = 0; w < WeaponCatalog::kCount; ++w) {
    if (!WeaponCatalog::IsWeapon(w)) continue;
    const std::string button = "Weapons/W" + std::to_string(w);
    const std::string object = Shown(button + "/Label");
    const std::string name = Shown(button + "/Name");
    SCOPED_TRACE(object);
    ++buttons;
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, object) << "the object name, not the weapon's own";
    EXPECT_EQ(name, WeaponNameCaption::DisplayName(engine, object));
    Tap("ShopPanel/Loadout/" + button);
    if (object == Shown("Slot2/Label")) continue;  // the other slot's weapon stays there
    EXPECT_EQ(prefs.GetString(keys::kWeaponOne), object);
    EXPECT_EQ(Shown("Slot1/Name"), name);
  }
  EXPECT_EQ(buttons, 11);
}

TEST_F(LoadoutNames, AStoredNameOfNoWeaponIsShownAsItStandsAndReported) {
  prefs.SetString(keys::kWeaponOne, "Banana");
  prefs.SetString(keys::kWeaponTwo, "");
  LogCapture log;
  OpenLoadout();
  EXPECT_EQ(Shown("Slot1/Name"), "Banana");
  EXPECT_EQ(Shown("Slot2/Name"), "");
  EXPECT_TRUE(log.ContainsError("'Banana' is no weapon's object name")) << "names the value";
  EXPECT_TRUE(log.ContainsError("Slot1/Name")) << "names the label";
  EXPECT_EQ(prefs.GetString(keys::kWeaponOne), "Banana") << "only shown, never rewritten";
}

}  // namespace
}  // namespace trifront::testing
