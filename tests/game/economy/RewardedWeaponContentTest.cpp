// The rewarded-weapon panel as content ships it: each showing grants its weapon for good.

#include "game/GameTest.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// Runs two showings of one panel instance, so the second pass proves that granting a weapon
// already owned leaves every stored value as it was.
TEST_F(GameTest, TheShippedRewardPanelGrantsTheCq16EachTimeItShowsAndEquipsNothing) {
  ContentLibrary* content = ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content"));
  ASSERT_NE(content, nullptr);
  Diagnostics errors;
  std::string error;
  SceneObject* prototype = content->Templates().Get("economy/RewardedWeapon", TemplateLibrary::Use::Instance, errors, error);
  // An assertion rather than an expectation, because the next statement dereferences the
  // prototype; the loader's message explains a failed load.
  ASSERT_NE(prototype, nullptr) << error;
  SceneObject& panel = engine.SpawnInto(*engine.ActiveScene(), *prototype);
  EXPECT_FALSE(panel.ActiveSelf()) << "shown by the scene, not by itself";
  // Set to 1 beforehand, so an unwanted equip would show as a changed value in the loop.
  prefs.SetInt(keys::kEW, 1);
  for (int showing = 0; showing < 2; ++showing) {
    panel.SetActive(true);
    Frames();
    EXPECT_EQ(prefs.GetInt(keys::kIsCQ), 1);
    EXPECT_EQ(prefs.GetInt(keys::kCurrentGun), 9);
    EXPECT_EQ(prefs.GetInt(keys::kEW), 1);
    EXPECT_EQ(panel.FindChild("Card/Name")->GetComponent<ui::Text>()->text, "CQ16");
    EXPECT_EQ(panel.FindChild("Card/Picture")->GetComponent<ui::Image>()->sprite.name, "weapon-9");
    // Hidden again so the next pass makes a real change from inactive to active instead of setting
    // a panel that is already showing.
    panel.SetActive(false);
  }
}

}  // namespace
}  // namespace trifront::testing
