/*
 * Builds the two level panels in a menu and checks which page, levels and arrows they show for a
 * stored progress, and what a tap on a level leads to. Progress is stored first, then Load builds
 * the closed panels, then Open picks mode and environment as a player would, and the panel reads
 * the progress of that environment. The static helpers condense a panel to one number each, so
 * that a wrong extra highlight or page shows up as well as a lacking one.
 */
#include "game/flow/MenuFixture.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/profile/ProfileKeys.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// The campaign panel (100 levels on 9 pages) and the deathmatch panel (10 levels on one).
class LevelSelectionScriptTest : public MenuTest {
 protected:
  // The lists go by index from 0 while levels count from 1, so level 13 is buttons[12].
  struct Panel {
    Handle<LevelSelectionScript> script;
    ObjectHandle root;
    std::vector<ObjectHandle> buttons, labels, pages;
    Handle<ui::Button> next, previous;
  };
  Panel campaign, deathmatch;

  void Load() {
    LoadMenu([this](trifront::Scene& s, SceneObject&, const Refs& refs) {
      campaign = BuildPanel(s, *refs.levels.Get(), 100, 9);
      deathmatch = BuildPanel(s, *refs.tdmLevels.Get(), 10, 1);
    });
  }

  // Fills an existing panel root and leaves it closed, so that opening it is left to the menu.
  static Panel BuildPanel(trifront::Scene& s, SceneObject& root, int levels, int pageCount) {
    Panel p;
    p.root = &root;
    auto& script = root.AddComponent<LevelSelectionScript>();
    p.script = &script;
    for (int page = 0; page < pageCount; ++page) {
      SceneObject& o = s.CreateObject("Page" + std::to_string(page), &root);
      o.SetActive(page == 0);
      p.pages.emplace_back(&o);
    }
    for (int level = 1; level <= levels; ++level) {
      // Twelve levels to a page: level 12 gives 11 / 12 = 0, level 13 gives 1, and level 100 gives
      // 99 / 12 = 8, the last of nine pages, which holds only four.
      SceneObject& page = *p.pages[static_cast<size_t>((level - 1) / 12)].Get();
      SceneObject& b = s.CreateObject("Level" + std::to_string(level), &page);
      b.AddComponent<ui::Button>();
      // The order of creation matters: the lock becomes child 0 and the highlight child 1, and the
      // tests reach them by those numbers.
      s.CreateObject("Lock", &b).SetActive(false);
      SceneObject& highlight = s.CreateObject("Highlight", &b);
      highlight.SetActive(false);
      SceneObject& label = s.CreateObject("Number", &b);
      label.AddComponent<ui::Text>().text = std::to_string(level);
      p.buttons.emplace_back(&b);
      p.labels.emplace_back(&label);
      script.highLighter.emplace_back(&highlight);
    }
    script.levelButtons = p.buttons;
    script.levelText = p.labels;
    script.screens = p.pages;
    p.next = &s.CreateObject("Next", &root).AddComponent<ui::Button>();
    p.previous = &s.CreateObject("Previous", &root).AddComponent<ui::Button>();
    script.btnScreenN = p.next;
    script.btnScreenP = p.previous;
    root.SetActive(false);
    return p;
  }

  // Picks mode and environment as the menu does, which opens the mode's panel.
  void Open(int mode, int env) {
    Menu().OnSelectModeByID(mode);
    Menu().OnEnvSelection(env);
  }
  static int OpenCount(const Panel& p) {
    int n = 0;
    for (const auto& b : p.buttons) n += b->GetComponent<ui::Button>()->interactable ? 1 : 0;
    return n;
  }
  static int WhiteCount(const Panel& p) {
    int n = 0;
    for (const auto& l : p.labels) n += l->GetComponent<ui::Text>()->color == Color{1, 1, 1, 1} ? 1 : 0;
    return n;
  }
  // Index of the only highlighted button; -1 for none, -2 for several.
  static int Highlighted(const Panel& p) {
    int found = -1;
    for (size_t i = 0; i < p.buttons.size(); ++i) {
      // The first hit stores its index; a second turns it into -2, which later hits keep.
      if (p.buttons[i]->Child(1)->ActiveSelf()) found = found == -1 ? static_cast<int>(i) : -2;
    }
    return found;
  }
  // Counts as Highlighted does: -1 when no page is active, -2 when several are.
  static int ShownPage(const Panel& p) {
    int found = -1;
    for (size_t i = 0; i < p.pages.size(); ++i) {
      if (p.pages[i]->ActiveSelf()) found = found == -1 ? static_cast<int>(i) : -2;
    }
    return found;
  }
};

TEST_F(LevelSelectionScriptTest, OpeningShowsThePageOfTheNewestLevelAndOpensUpToIt) {
  struct Case {
    int mode, env;
    const char* key;
    int progress;
    int page;  // -1: the page the panel was left on (0 here)
    bool previous, next;
    int open;
    int highlighted;
  };
  // The page is (progress - 1) / 12, so 96 still opens page 7 and 97 opens page 8. The highlight
  // is on index progress - 1. Progress beyond the last level is cut to it: 140 opens 100 levels
  // and highlights index 99, and 11 in the deathmatch opens 10. Progress 0 opens and highlights
  // none.
  const Case cases[] = {
      {0, 2, keys::kTurrenEnvProgress, 13, 1, true, true, 13, 12},
      {0, 1, keys::kPoolEnvProgress, 12, 0, false, true, 12, 11},
      {0, 1, keys::kPoolEnvProgress, 1, 0, false, true, 1, 0},
      {0, 3, keys::kForestEnvProgress, 100, 8, true, false, 100, 99},
      {0, 3, keys::kForestEnvProgress, 97, 8, true, false, 97, 96},
      {0, 2, keys::kTurrenEnvProgress, 96, 7, true, true, 96, 95},
      // Values the menus never store: nothing is out of range.
      {0, 1, keys::kPoolEnvProgress, 0, 0, true, true, 0, -1},
      {0, 1, keys::kPoolEnvProgress, 140, 0, true, true, 100, 99},
      {1, 1, keys::kTDM_PoolEnvProgress, 3, 0, false, false, 3, 2},
      {1, 3, keys::kTDM_ForestEnvProgress, 11, 0, false, false, 10, 9},
  };
  for (const Case& c : cases) {
    prefs.SetInt(c.key, c.progress);
    // A new scene for each case, so no page, arrow or highlight is carried over from the case
    // before.
    Load();
    Open(c.mode, c.env);
    const Panel& p = c.mode == 0 ? campaign : deathmatch;
    const std::string what = std::string(c.key) + " " + std::to_string(c.progress);
    ASSERT_TRUE(p.root->ActiveSelf()) << what;
    EXPECT_EQ(p.script->clickedEnvID, c.env) << what;
    EXPECT_EQ(ShownPage(p), c.page) << what;
    EXPECT_EQ(p.previous->interactable, c.previous) << what;
    EXPECT_EQ(p.next->interactable, c.next) << what;
    EXPECT_EQ(OpenCount(p), c.open) << what;
    // The white labels are counted against the same number as the open buttons, as a level's label
    // turns white when it opens.
    EXPECT_EQ(WhiteCount(p), c.open) << what;
    EXPECT_EQ(Highlighted(p), c.highlighted) << what;
  }
}

TEST_F(LevelSelectionScriptTest, TheFourthPageIsDoubtedInTheLogAndTheEnvironmentNamed) {
  prefs.SetInt(keys::kPoolEnvProgress, 40);
  Load();
  // Created after Load, so the messages looked for are those of opening the panel. Progress 40
  // gives 39 / 12 = 3, the fourth page.
  LogCapture log;
  Open(0, 1);
  EXPECT_EQ(ShownPage(campaign), 3);
  EXPECT_TRUE(log.ContainsError("doubt"));
  EXPECT_TRUE(log.Contains("1 ID"));
}

TEST_F(LevelSelectionScriptTest, ArrowsTurnOffAtTheEnds) {
  prefs.SetInt(keys::kPoolEnvProgress, 100);
  Load();
  Open(0, 1);
  LevelSelectionScript& s = *campaign.script.Get();
  // Progress 100 has opened the last page, 8, so one step back gives 7 and turns the next arrow on
  // again.
  s.PScreenClick();
  EXPECT_EQ(ShownPage(campaign), 7);
  EXPECT_TRUE(campaign.next->interactable);
  s.NScreenClick();
  EXPECT_EQ(ShownPage(campaign), 8);
  EXPECT_FALSE(campaign.next->interactable);
  EXPECT_TRUE(campaign.previous->interactable);
  s.NScreenClick();  // past the last page: stays
  EXPECT_EQ(s.selectedScreenID, 8);
  EXPECT_EQ(ShownPage(campaign), 8);

  // Jumps next to the first page, so a single step back reaches the end where the previous arrow
  // turns off.
  s.SetScreen(1);
  s.PScreenClick();
  EXPECT_EQ(ShownPage(campaign), 0);
  EXPECT_FALSE(campaign.previous->interactable);
  EXPECT_TRUE(campaign.next->interactable);
  s.PScreenClick();  // before the first page: stays
  EXPECT_EQ(s.selectedScreenID, 0);
  EXPECT_EQ(ShownPage(campaign), 0);
}

TEST_F(LevelSelectionScriptTest, ACampaignLevelStartsItsMissionWithTheLevelStored) {
  prefs.SetInt(keys::kTurrenEnvProgress, 5);
  Load();
  Open(0, 2);
  campaign.script->OnLevelClick(4);
  // Read before any frame has run since the click. The click takes the level number, not its
  // index, and that number goes to both the preferences and the holder.
  EXPECT_EQ(prefs.GetInt(keys::kTDM_Level_Selection), 4) << "stored before the scene starts";
  EXPECT_EQ(Holder().selectedLevelID, 4);
  ASSERT_TRUE(FramesUntil([&] { return ActiveSceneName() == "Tunnel_Gameplay"; }, 10));
  EXPECT_EQ(prefs.GetString(keys::kZarvo_TDM_Scene), "Tunnel_Gameplay");
}

TEST_F(LevelSelectionScriptTest, ADeathmatchLevelOpensTheRosterScreenAndLoadsNothing) {
  prefs.SetInt(keys::kTDM_PoolEnvProgress, 3);
  Load();
  Open(1, 1);
  deathmatch.script->OnLevelClick(2);
  EXPECT_EQ(prefs.GetInt(keys::kTDM_Level_Selection), 2);
  EXPECT_FALSE(Shown(r.tdmLevels));
  EXPECT_TRUE(Shown(r.tdmScreen));
  // Gives a scene load started by mistake a few frames to show itself before the scene name is
  // checked.
  Frames(3);
  EXPECT_EQ(ActiveSceneName(), "MainMenu");
}

TEST_F(LevelSelectionScriptTest, LockingAndUnlockingShowTheLockPictures) {
  prefs.SetInt(keys::kForestEnvProgress, 2);
  Load();
  Open(0, 3);
  LevelSelectionScript& s = *campaign.script.Get();
  s.LockLevels();
  EXPECT_EQ(OpenCount(campaign), 0);
  EXPECT_TRUE(campaign.buttons[0]->Child(0)->ActiveSelf());
  // The argument is the first level that stays shut: 3 opens levels 1 and 2, so buttons[1] loses
  // its lock and buttons[2] keeps it. LockLevels ran first, so both open levels were opened by
  // this call.
  s.SetUnLockingStatus(3);
  EXPECT_EQ(OpenCount(campaign), 2);
  EXPECT_FALSE(campaign.buttons[1]->Child(0)->ActiveSelf());
  EXPECT_TRUE(campaign.buttons[2]->Child(0)->ActiveSelf());
  EXPECT_EQ(LevelSelectionScript::Instance.Get(), &s) << "the deathmatch panel was never opened, so never created";
}

}  // namespace
}  // namespace trifront::testing
