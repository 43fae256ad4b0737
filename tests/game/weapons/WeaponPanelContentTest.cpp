// The weapon panel as content ships it, opened by the weapon switcher of a mission built in
// code: its tiles lock, choose and close through the switcher they never name.

#include "game/weapons/WeaponsFixture.h"
#include "game/weapons/WeaponIcons.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// Swaps the panel built in code for the one from the content folder. The constructor only installs
// the content library and sets the extra hook; the hook runs when Start loads the scene, so
// shipped stays null until then.
class WeaponPanelContentTest : public WeaponsTest {
 protected:
  SceneObject* shipped = nullptr;

  WeaponPanelContentTest() {
    ContentLibrary* content = ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content"));
    EXPECT_NE(content, nullptr);
    // Called at the end of the scene's construction, when the switcher already exists and can be
    // handed the new panel. A failed assertion in here leaves just this function, which is why a
    // test checks shipped again after Start.
    extra = [this, content](trifront::Scene& s) {
      if (!content) return;
      Diagnostics errors;
      std::string error;
      SceneObject* prototype = content->Templates().Get("weapons/WeaponPanel", TemplateLibrary::Use::Instance, errors, error);
      ASSERT_NE(prototype, nullptr) << error;
      ASSERT_TRUE(errors.Ok());
      shipped = &engine.SpawnInto(s, *prototype);
      switcher->weaponSwitchingPanel = shipped;
      panel = shipped;
    };
  }

  SceneObject& Tile(int index) {
    SceneObject* tile = shipped->FindChild("Tiles/Weapon" + std::to_string(index));
    EXPECT_NE(tile, nullptr) << index;
    return *tile;
  }
};

TEST_F(WeaponPanelContentTest, EachWeaponHasATileWithItsPictureAndNameAndTheGrenadePackNone) {
  Start();
  ASSERT_NE(shipped, nullptr);
  for (int i = 0; i < WeaponCatalog::kCount; ++i) {
    SceneObject* tile = shipped->FindChild("Tiles/Weapon" + std::to_string(i));
    // The grenade pack's index must have no tile, so a null result is right here and a failure for
    // a weapon.
    if (!WeaponCatalog::IsWeapon(i)) {
      EXPECT_EQ(tile, nullptr) << i;
      continue;
    }
    ASSERT_NE(tile, nullptr) << i;
    EXPECT_EQ(tile->FindChild("Icon")->GetComponent<ui::Image>()->sprite.name, WeaponIcons::Name(i)) << i;
    const std::string label = tile->FindChild("Name")->GetComponent<ui::Text>()->text;
    EXPECT_FALSE(label.empty() || label == "Weapon") << i << ": the tile keeps the template's placeholder name";
  }
}

TEST_F(WeaponPanelContentTest, ATileChoosesItsWeaponOnlyWhileCarriedAndCloseResumesWithoutAChoice) {
  Own({4});
  Start();
  Switcher().BtnOnWeaponSwitchClick();
  ASSERT_TRUE(shipped->ActiveSelf());
  // Own gives only weapon 4, so 0 and 1 are open without an unlock flag, while 2, 3, 5, 7 and 11
  // must show their lock and refuse input.
  for (int i : {0, 1, 2, 3, 4, 5, 7, 11}) {
    const bool open = i == 0 || i == 1 || i == 4;
    EXPECT_EQ(Tile(i).FindChild("Lock")->ActiveSelf(), !open) << i;
    EXPECT_EQ(Tile(i).GetComponent<ui::Button>()->interactable, open) << i;
  }
  EXPECT_TRUE(Tile(1).FindChild("Mark")->GetComponent<ui::Image>()->Enabled()) << "the pistol is in hand";

  Tile(5).GetComponent<ui::Button>()->OnSubmit();  // locked: nothing happens
  EXPECT_TRUE(shipped->ActiveSelf());
  EXPECT_EQ(engine.GetTime().timeScale, 0.0f);

  Tile(4).GetComponent<ui::Button>()->OnSubmit();
  EXPECT_FALSE(shipped->ActiveSelf());
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  // The time scale is back at 1, so the switch can run: 0.6 makes 37 frames, and Settle then waits
  // until the rifle is drawn.
  Seconds(0.6f);
  Settle();
  EXPECT_EQ(InHand(), "4AssaultRifle");

  Switcher().BtnOnWeaponSwitchClick();
  shipped->FindChild("Close")->GetComponent<ui::Button>()->OnSubmit();
  EXPECT_FALSE(shipped->ActiveSelf());
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  // 61 more frames give a choice wrongly made by closing the panel time to show up in the hand.
  Seconds(1);
  EXPECT_EQ(InHand(), "4AssaultRifle");
}

}  // namespace
}  // namespace trifront::testing
