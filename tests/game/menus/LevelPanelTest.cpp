// The game's own level panels as a player meets them: locks on the shut levels and a word on
// why when one is tapped, a page count, pages turned by the arrows, a swipe or the wheel,
// a one-page panel without arrows, and every page's tiles centred.

#include "game/flow/MenuScreens.h"
#include "game/menus/LevelSelectionScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace trifront::testing {
namespace {

class LevelPanel : public MenuScreens {
 protected:
  void OpenCampaign(int progress) {
    prefs.SetInt(keys::kPoolEnvProgress, progress);
    LoadMenu();
    Tap("MainPanel/Play");
    Tap("ModePanel/Campaign");
    Tap("EnvironmentPanel/Pool");
  }
  void OpenDeathmatch(int progress) {
    prefs.SetInt(keys::kTDM_PoolEnvProgress, progress);
    LoadMenu();
    Tap("MainPanel/Play");
    Tap("ModePanel/Deathmatch");
    Tap("EnvironmentPanel/Pool");
  }
  bool Shown(const std::string& path) {
    const SceneObject* o = engine.FindPath("MenuCanvas/" + path);
    return o && o->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    const SceneObject* o = engine.FindPath("MenuCanvas/" + path);
    const auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "(no text)";
  }
  int Page(const std::string& panel) {
    const auto* s = engine.FindPath("MenuCanvas/" + panel)->GetComponent<LevelSelectionScript>();
    return s->selectedScreenID;
  }
};

TEST_F(LevelPanel, ShutLevelsShowTheirLockAndOpenOnesDoNot) {
  OpenCampaign(3);
  for (int level = 1; level <= 12; ++level) {
    const std::string lock = "LevelPanel/Page0/Level" + std::to_string(level) + "/Lock";
    EXPECT_EQ(Shown(lock), level > 3) << level;
  }
}

TEST_F(LevelPanel, TappingAShutLevelSaysWhyForAMomentAndStartsNothing) {
  OpenCampaign(3);
  EXPECT_FALSE(Shown("LevelPanel/Notice"));
  Tap("LevelPanel/Page0/Level5");
  EXPECT_TRUE(Shown("LevelPanel/Notice"));
  EXPECT_EQ(TextOf("LevelPanel/Notice/Text"), "Level 5 is locked: finish level 4 to open it");
  EXPECT_TRUE(Shown("LevelPanel")) << "still choosing";
  Frames(150);  // 2.5 s
  EXPECT_FALSE(Shown("LevelPanel/Notice"));
  Tap("LevelPanel/Page0/Level2");  // open: no notice, the level starts
  EXPECT_FALSE(Shown("LevelPanel/Notice"));
}

TEST_F(LevelPanel, ThePageCountFollowsTheArrowsTheSwipeAndTheWheel) {
  OpenCampaign(13);
  EXPECT_EQ(TextOf("LevelPanel/PageLabel"), "2 / 9");
  Tap("LevelPanel/Next");
  EXPECT_EQ(TextOf("LevelPanel/PageLabel"), "3 / 9");
  Swipe("LevelPanel/Page2/Level30", -400);  // to the left: the next page, and no level starts
  EXPECT_EQ(Page("LevelPanel"), 3);
  EXPECT_EQ(TextOf("LevelPanel/PageLabel"), "4 / 9");
  Swipe("LevelPanel/Page3/Level40", 400);
  EXPECT_EQ(Page("LevelPanel"), 2);
  Swipe("LevelPanel/Page2/Level30", 40);  // too short to turn
  EXPECT_EQ(Page("LevelPanel"), 2);
  Wheel("LevelPanel/Page2/Level30", -1);  // towards the player: next
  EXPECT_EQ(Page("LevelPanel"), 3);
  Wheel("LevelPanel/Page3/Level40", 0.5f);
  EXPECT_EQ(Page("LevelPanel"), 3) << "half a step of a touchpad waits for the rest";
  Wheel("LevelPanel/Page3/Level40", 0.5f);
  EXPECT_EQ(Page("LevelPanel"), 2);
  EXPECT_TRUE(Shown("LevelPanel")) << "no level started on the way";
}

TEST_F(LevelPanel, NoSwipeOrWheelGoesPastTheEnds) {
  OpenCampaign(1);
  Wheel("LevelPanel/Page0/Level1", 1);
  Swipe("LevelPanel/Page0/Level2", 400);
  EXPECT_EQ(Page("LevelPanel"), 0);
  EXPECT_EQ(TextOf("LevelPanel/PageLabel"), "1 / 9");
}

TEST_F(LevelPanel, AOnePagePanelShowsNeitherArrowsNorAPageCount) {
  OpenDeathmatch(3);
  EXPECT_FALSE(Shown("DeathmatchLevelPanel/Next"));
  EXPECT_FALSE(Shown("DeathmatchLevelPanel/Previous"));
  EXPECT_FALSE(Shown("DeathmatchLevelPanel/PageLabel"));
  Swipe("DeathmatchLevelPanel/Page0/Level2", -400);
  EXPECT_EQ(Page("DeathmatchLevelPanel"), 0);
}

// Every page, the last one's four tiles too, sits in the middle of the panel.
TEST_F(LevelPanel, EveryPagesTilesAreCentred) {
  OpenCampaign(100);
  const auto& script = *engine.FindPath("MenuCanvas/LevelPanel")->GetComponent<LevelSelectionScript>();
  for (size_t page = 0; page < script.screens.size(); ++page) {
    script.screens[page]->SetActive(true);
    ui::ScreenRect box{1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t i = page * 12; i < std::min(script.levelButtons.size(), page * 12 + 12); ++i) {
      const ui::ScreenRect r = script.levelButtons[i]->GetComponent<ui::RectTransform>()->GetScreenRect();
      box = {std::min(box.xMin, r.xMin), std::min(box.yMin, r.yMin), std::max(box.xMax, r.xMax), std::max(box.yMax, r.yMax)};
    }
    EXPECT_NEAR(box.Center().x, 960, 1) << "page " << page;
    EXPECT_NEAR(box.Center().y, 540, 1) << "page " << page;
    script.screens[page]->SetActive(false);
  }
}

}  // namespace
}  // namespace trifront::testing
