// The flag panel and the first-run guide together, as the menu runs them.
#include "game/flow/MenuFixture.h"
#include "game/menus/FlagSelectionHandler.h"
#include "game/menus/OnceTutorialScript.h"
#include "game/profile/ProfileKeys.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// Each test stores its preferences before Load, since the guide and the flag panel act on them as
// the menu opens. With nothing stored the guide opens the flag panel; with both guide keys at 1
// the main panel comes up instead.
class FirstRunGuideTest : public MenuTest {
 protected:
  ObjectHandle flagPanel;
  // Parallel lists: the index is the flag ID that is stored, so entry 7 of each belongs to
  // "flag-7".
  std::vector<Handle<ui::Image>> flagImages;
  std::vector<ObjectHandle> markers;

  void Load() {
    LoadMenu([this](trifront::Scene& s, SceneObject& canvas, const Refs& refs) {
      SceneObject& panel = s.CreateObject("Flags", &canvas);
      panel.SetActive(false);
      flagPanel = &panel;
      auto& flags = panel.AddComponent<FlagSelectionHandler>();
      // Load can run twice in one test. Without the clearing, the second run would hand the panel
      // 24 entries, the first 12 of them from the earlier scene.
      flagImages.clear();
      markers.clear();
      for (int i = 0; i < 12; ++i) {
        SceneObject& button = s.CreateObject("Flag" + std::to_string(i), &panel);
        flagImages.emplace_back(&button.AddComponent<ui::Image>());
        markers.emplace_back(&s.CreateObject("Selected", &button));
        flags.flagsSprites.push_back(Sprite("flag-" + std::to_string(i)));
      }
      flags.flags = flagImages;
      flags.isSelected = markers;
      auto& guide = s.CreateObject("Guide").AddComponent<OnceTutorialScript>();
      guide.countrySelection = flagPanel;
      guide.profileSelection = refs.profile;
      guide.mm = refs.mm;
    });
  }
  // Valid only after Load, which sets the flagPanel handle it follows.
  FlagSelectionHandler& Flags() { return *flagPanel->GetComponent<FlagSelectionHandler>(); }
};

TEST_F(FirstRunGuideTest, AFreshProfileIsLedThroughFlagAndProfile) {
  Load();
  EXPECT_TRUE(Shown(flagPanel));
  EXPECT_FALSE(Shown(r.mm));
  Flags().OnFlayClick(7);
  EXPECT_EQ(prefs.GetInt(keys::kSelectedFlagID), 7);
  EXPECT_FALSE(Shown(flagPanel));
  EXPECT_TRUE(Shown(r.profile));
  EXPECT_FALSE(Shown(r.mm));
  EXPECT_EQ(prefs.GetInt(keys::kIsOT), 1);
  EXPECT_EQ(prefs.GetInt(keys::kIsOT1), 1);
  EXPECT_EQ(r.flag->sprite, Sprite("flag-7"));
}

TEST_F(FirstRunGuideTest, AfterTheGuideTheMenuOpensOnItsMainPanelAndAFlagChoiceReturnsThere) {
  prefs.SetInt(keys::kIsOT, 1);
  prefs.SetInt(keys::kIsOT1, 1);
  Load();
  EXPECT_TRUE(Shown(r.mm));
  EXPECT_FALSE(Shown(flagPanel));
  // Sets the scene by hand as if the flags had been opened from the main panel, but without
  // OpenFrom, so the return to the main panel is what happens when no origin was given.
  Show(r.mm, false);
  Show(flagPanel, true);
  Flags().OnFlayClick(3);
  EXPECT_TRUE(Shown(r.mm));
  EXPECT_FALSE(Shown(r.profile));
}

TEST_F(FirstRunGuideTest, TheFlagsOpenedFromAPanelReturnThereAfterAChoiceOrBack) {
  prefs.SetInt(keys::kIsOT, 1);
  prefs.SetInt(keys::kIsOT1, 1);
  prefs.SetInt(keys::kSelectedFlagID, 2);
  Load();
  for (const ObjectHandle* from : {&r.mm, &r.profile}) {
    // Exactly one of the two panels is shown at the start of each round, so the panel seen after
    // Back or a choice can only be the one the flags were opened from.
    Show(r.mm, from == &r.mm);
    Show(r.profile, from == &r.profile);
    Flags().OpenFrom(from->Get());
    EXPECT_TRUE(Shown(flagPanel));
    EXPECT_FALSE(Shown(*from));
    Flags().BtnBack();
    EXPECT_FALSE(Shown(flagPanel));
    EXPECT_TRUE(Shown(*from));
    EXPECT_EQ(prefs.GetInt(keys::kSelectedFlagID), 2) << "back chooses nothing";

    Flags().OpenFrom(from->Get());
    Flags().OnFlayClick(5);
    EXPECT_FALSE(Shown(flagPanel));
    EXPECT_TRUE(Shown(*from));
    EXPECT_EQ(Shown(r.mm), from == &r.mm) << "the main panel stays under the profile hidden";
    EXPECT_EQ(r.profileFlag->sprite, Sprite("flag-5"));
    // Puts the stored flag back for the next round, whose check after Back expects 2 and would
    // otherwise find the 5 just chosen.
    prefs.SetInt(keys::kSelectedFlagID, 2);
  }
}

TEST_F(FirstRunGuideTest, BackOnTheGuidesFlagsShowsTheMainPanelAndTheGuideResumesNextTime) {
  Load();
  ASSERT_TRUE(Shown(flagPanel));
  Flags().BtnBack();
  EXPECT_FALSE(Shown(flagPanel));
  EXPECT_TRUE(Shown(r.mm));
  // The guide key is still 0, the state in which a fresh profile is led to the flags, so leaving
  // by Back does not count as finishing.
  EXPECT_EQ(prefs.GetInt(keys::kIsOT), 0);
}

TEST_F(FirstRunGuideTest, TheFlagPanelMarksTheStoredFlag) {
  prefs.SetInt(keys::kSelectedFlagID, 4);
  Load();
  // The guide has already opened the flag panel here, as no guide key is stored. Only marker 4 may
  // be active, while every button gets the picture of its own index.
  for (size_t i = 0; i < markers.size(); ++i) {
    EXPECT_EQ(markers[i]->ActiveSelf(), i == 4) << i;
    EXPECT_EQ(flagImages[i]->sprite, Sprite("flag-" + std::to_string(i)));
  }
}

TEST_F(FirstRunGuideTest, AStoredFlagOutsideTheListMarksNone) {
  // The IDs run from 0 to 11, so 40 matches no marker; the panel must still load.
  prefs.SetInt(keys::kSelectedFlagID, 40);
  Load();
  for (const auto& m : markers) EXPECT_FALSE(m->ActiveSelf());
}

// The values are changed after a first Load so that the second has something to undo: 0.05 goes
// back to 1 and a fixed step of 0.01 to 0.02.
TEST_F(FirstRunGuideTest, OpeningTheMenuEmptiesTheRostersAndRestartsTheClock) {
  Load();
  Holder().TeamANames = {"A", "B"};
  Holder().TeamBNames = {"C"};
  Holder().TeamAFlagSprites = {Sprite("flag-1")};
  Holder().TeamBFlagSprites = {Sprite("flag-2")};
  engine.GetTime().SetTimeScale(0.05f);
  engine.GetTime().SetFixedDeltaTime(0.01f);
  Load();
  EXPECT_TRUE(Holder().TeamANames.empty());
  EXPECT_TRUE(Holder().TeamBNames.empty());
  EXPECT_TRUE(Holder().TeamAFlagSprites.empty());
  EXPECT_TRUE(Holder().TeamBFlagSprites.empty());
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  EXPECT_EQ(engine.GetTime().fixedDeltaTime, 0.02f);
}

}  // namespace
}  // namespace trifront::testing
