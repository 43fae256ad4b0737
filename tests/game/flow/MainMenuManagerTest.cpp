/*
 * Drives the main menu manager in a scene built by the fixture and checks what follows: panels
 * shown or hidden, texts, sprites, stored prefs and the active scene. A test stores its prefs
 * first, because loading the menu reads them, and then calls the manager's button handlers
 * directly. Each load refills the fixture's handles, so expectations look at the menu loaded last.
 * Launches are stepped frame by frame, because the bar's fill and the scene change fall on
 * different frames.
 */
#include "game/flow/MenuFixture.h"
#include "game/profile/ProfileKeys.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class MainMenuManagerTest : public MenuTest {};

TEST_F(MainMenuManagerTest, CreationFillsMissingDeathmatchProgressAndShowsTheProfile) {
  prefs.SetInt(keys::kTurrenEnvProgress, 3);
  // Only this deathmatch key is stored, so one load covers both cases: the two missing keys become
  // 1 and the stored 5 is kept.
  prefs.SetInt(keys::kTDM_TurrenEnvProgress, 5);
  prefs.SetInt(keys::kCurrentCash, 250);
  prefs.SetString(keys::kPlayerName, "Guest_4512");
  prefs.SetInt(keys::kPlayerIconID, 2);
  prefs.SetInt(keys::kSelectedFlagID, 7);
  LoadMenu();

  EXPECT_EQ(prefs.GetInt(keys::kTDM_PoolEnvProgress), 1);
  EXPECT_EQ(prefs.GetInt(keys::kTDM_TurrenEnvProgress), 5) << "an existing value stays";
  EXPECT_EQ(prefs.GetInt(keys::kTDM_ForestEnvProgress), 1);
  // Missing campaign progress counts as 0 in the label, unlike missing deathmatch progress, which
  // starts at 1.
  EXPECT_EQ(r.pool->text, "0/100");
  EXPECT_EQ(r.tunnel->text, "3/100");
  EXPECT_EQ(r.forest->text, "0/100");
  EXPECT_EQ(r.cash->text, "250");
  EXPECT_EQ(r.haveCash->text, "250");
  EXPECT_EQ(r.profileCash->text, "250");
  EXPECT_EQ(r.name->text, "Guest_4512");
  EXPECT_EQ(r.avatar->sprite, Sprite("avatar-2"));
  EXPECT_EQ(r.profileAvatar->sprite, Sprite("avatar-2"));
  EXPECT_EQ(r.flag->sprite, Sprite("flag-7"));
  EXPECT_EQ(r.profileFlag->sprite, Sprite("flag-7"));
}

TEST_F(MainMenuManagerTest, AStoredPictureIndexOutsideItsListShowsTheFirstAndSaysSo) {
  // The fixture has three avatars and twelve flags, so 9 lies past the end of its list and -1
  // before the start.
  prefs.SetInt(keys::kPlayerIconID, 9);
  prefs.SetInt(keys::kSelectedFlagID, -1);
  // The capture has to exist before the load, since the errors are logged while the menu starts.
  LogCapture log;
  LoadMenu();
  EXPECT_EQ(r.avatar->sprite, Sprite("avatar-0"));
  EXPECT_EQ(r.flag->sprite, Sprite("flag-0"));
  EXPECT_TRUE(log.ContainsError("'playerIconID' = 9"));
  EXPECT_TRUE(log.ContainsError("'SelectedFlagID' = -1"));
}

TEST_F(MainMenuManagerTest, OnlyAStoppedClockIsRestarted) {
  struct Case {
    float before, after;
  };
  // Only 0 is replaced by 1. A slowed clock at 0.5 stays at 0.5, so loading the menu does not undo
  // a slow motion.
  for (const Case c : {Case{0, 1}, Case{0.5f, 0.5f}, Case{1, 1}}) {
    engine.GetTime().SetTimeScale(c.before);
    LoadMenu();
    EXPECT_EQ(engine.GetTime().timeScale, c.after) << "time scale " << c.before;
  }
}

TEST_F(MainMenuManagerTest, ModeAndEnvironmentChoicesLeadToTheLevelPanelOfTheMode) {
  struct Case {
    int mode;
    int expectedMode;  // a mode outside 0 and 1 leaves the holder's
    bool deathmatchPanel;
  };
  // A refused mode still moves on to the environments. With -1 the holder keeps its 1, so the
  // deathmatch levels open afterwards.
  for (const Case c : {Case{0, 0, false}, Case{1, 1, true}, Case{2, 1, true}, Case{-1, 1, true}}) {
    LoadMenu();
    // Starting from 1 tells a refused choice from one stored as 0.
    Holder().selectedMode = 1;
    Show(r.mode, true);
    Menu().OnSelectModeByID(c.mode);
    EXPECT_EQ(Holder().selectedMode, c.expectedMode) << "mode " << c.mode;
    EXPECT_FALSE(Shown(r.mode));
    EXPECT_TRUE(Shown(r.env));
    Menu().OnEnvSelection(3);
    EXPECT_EQ(Menu().tempEnvID, 3);
    EXPECT_EQ(Holder().selectedEnvID, 3);
    EXPECT_FALSE(Shown(r.env));
    EXPECT_EQ(Shown(r.tdmLevels), c.deathmatchPanel) << "mode " << c.mode;
    EXPECT_EQ(Shown(r.levels), !c.deathmatchPanel) << "mode " << c.mode;
  }
}

TEST_F(MainMenuManagerTest, BackGoesOneStepUpFromEachPanel) {
  // Which panel is open, and what back leaves open.
  struct Case {
    const char* name;
    ObjectHandle Refs::*open;
    std::vector<ObjectHandle Refs::*> shownAfter;
    std::vector<ObjectHandle Refs::*> hiddenAfter;
  };
  // Cases name members of Refs instead of holding handles, because every load refills r and a
  // handle copied beforehand would belong to an earlier menu.
  const std::vector<Case> cases = {
      {"main panel", &Refs::mm, {&Refs::mm, &Refs::exit}, {}},
      {"environments", &Refs::env, {&Refs::mode}, {&Refs::env}},
      {"campaign levels", &Refs::levels, {&Refs::env}, {&Refs::levels}},
      {"shop", &Refs::shop, {&Refs::mm, &Refs::settingsButton}, {&Refs::shop}},
      {"deathmatch levels", &Refs::tdmLevels, {&Refs::env}, {&Refs::tdmLevels}},
      {"modes", &Refs::mode, {&Refs::mm, &Refs::settingsButton}, {&Refs::mode}},
      {"profile", &Refs::profile, {&Refs::mm, &Refs::settingsButton}, {&Refs::profile}},
  };
  for (const Case& c : cases) {
    LoadMenu();
    // The main panel starts shown, so it is hidden for the other cases to leave one panel open.
    // From the main panel itself, back adds the exit question and leaves the panel up.
    if (c.open != &Refs::mm) Show(r.mm, false);
    Show(r.*c.open, true);
    Menu().BtnOnBack();
    for (auto shown : c.shownAfter) EXPECT_TRUE(Shown(r.*shown)) << c.name;
    for (auto hidden : c.hiddenAfter) EXPECT_FALSE(Shown(r.*hidden)) << c.name;
  }
}

TEST_F(MainMenuManagerTest, BackWithNoKnownPanelOpenDoesNothing) {
  LoadMenu();
  // The other panels start hidden, so this leaves none open and back has nothing to act on, not
  // even the exit question.
  Show(r.mm, false);
  Menu().BtnOnBack();
  EXPECT_FALSE(Shown(r.mm));
  EXPECT_FALSE(Shown(r.exit));
}

TEST_F(MainMenuManagerTest, ASensitivityChoiceIsStoredAndColoursItsButton) {
  LoadMenu();
  Menu().SensivityController(2);
  EXPECT_EQ(prefs.GetInt(keys::kSensivity), 2);
  EXPECT_EQ(r.sensitivity[0]->color, kUnselected);
  EXPECT_EQ(r.sensitivity[1]->color, kUnselected);
  EXPECT_EQ(r.sensitivity[2]->color, kSelected);
}

TEST_F(MainMenuManagerTest, SensitivityColoursWithoutBothColoursAreReportedNotGuessed) {
  LoadMenu();
  // The list needs two entries, unselected then selected. With one, choosing button 1 must leave
  // it at the default colour.
  Menu().color = {kSelected};
  LogCapture log;
  Menu().OnSensivityClick(1);
  EXPECT_TRUE(log.ContainsError("'color'"));
  EXPECT_EQ(r.sensitivity[1]->color, (Color{}));
}

TEST_F(MainMenuManagerTest, ALevelLoadsBehindTheBarAndLeavesTheLaunchContract) {
  LoadMenu();
  Menu().OnSelectModeByID(0);
  Menu().OnEnvSelection(2);
  Menu().GetClickLevelID(4);

  // Environment 2 is the tunnel. The scene name is stored as soon as the level is clicked, before
  // any frame of the load.
  EXPECT_EQ(prefs.GetString(keys::kZarvo_TDM_Scene), "Tunnel_Gameplay");
  EXPECT_TRUE(Shown(r.loading));
  EXPECT_EQ(r.bar->fillAmount, 0);
  // Copied out of the manager because the manager belongs to the menu scene, which the finished
  // load replaces.
  const auto load = Menu().asyncLoadLevel;
  ASSERT_TRUE(load);
  Frames();  // the engine builds the scene: 0.9, a full bar
  ASSERT_FALSE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  Frames();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(ActiveSceneName(), "Tunnel_Gameplay");
  // Read with the gameplay scene active: the choices must outlive the menu that made them.
  EXPECT_EQ(Holder().selectedLevelID, 4);
  EXPECT_EQ(Holder().selectedEnvID, 2);
}

TEST_F(MainMenuManagerTest, TheBarIsFullOnceTheSceneIsBuilt) {
  LoadMenu();
  ui::Image* bar = r.bar.Get();
  InFrame([&] { Menu().btnTriggerGamePLay("Forest_Gameplay"); });
  EXPECT_EQ(bar->fillAmount, 0);
  // The next frame builds the scene (0.9) before the sequence's turn.
  Frames();
  // The bar must fill while the menu is still the active scene; after the switch nobody would see
  // it.
  ASSERT_EQ(ActiveSceneName(), "MainMenu");
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  Frames();
  EXPECT_EQ(ActiveSceneName(), "Forest_Gameplay");
}

TEST_F(MainMenuManagerTest, ASecondLaunchWhileOneLoadsIsIgnored) {
  LoadMenu();
  Holder().selectedEnvID = 2;
  Menu().GetClickLevelID(4);
  Menu().btnTriggerGamePLay("Forest_Gameplay");
  // The refused launch must not overwrite the stored scene name either, or it would disagree with
  // the scene being loaded.
  EXPECT_EQ(prefs.GetString(keys::kZarvo_TDM_Scene), "Tunnel_Gameplay");
  ASSERT_TRUE(FramesUntil([&] { return ActiveSceneName() == "Tunnel_Gameplay"; }, 10));
}

TEST_F(MainMenuManagerTest, ALaunchThatCannotLoadHidesTheLoadingScreenAgain) {
  LoadMenu();
  LogCapture log;
  Menu().btnTriggerGamePLay("NoSuchScene");
  Frames(3);
  EXPECT_FALSE(Shown(r.loading));
  EXPECT_EQ(ActiveSceneName(), "MainMenu");
  EXPECT_TRUE(log.ContainsError("NoSuchScene"));

  // Cleared so that the next check can only be met by a new message.
  log.Clear();
  Menu().BtnGamePlaySwitch(7);
  EXPECT_TRUE(log.ContainsError("environment 7"));
  EXPECT_FALSE(Shown(r.loading));
}

TEST_F(MainMenuManagerTest, LaunchIdZeroIsTheMainMenu) {
  LoadMenu();
  Menu().BtnGamePlaySwitch(0);
  // Only the stored name is checked; the test does not wait for the load.
  EXPECT_EQ(prefs.GetString(keys::kZarvo_TDM_Scene), "MainMenu");
}

TEST_F(MainMenuManagerTest, QuitAsksTheLoopToStop) {
  LoadMenu();
  Menu().OnGameQuit();
  // Quitting is a request the loop acts on later, so the test can still read the engine
  // afterwards.
  EXPECT_TRUE(engine.QuitRequested());
  EXPECT_EQ(engine.QuitCode(), 0);
}

}  // namespace
}  // namespace trifront::testing
