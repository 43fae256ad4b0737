// A campaign mission played on the content's rig: Back and pause in every state of the
// mission, the failed screen held back by a pause, no victory for a dead player, one victory
// with its slow motion, and the complete screen that pays, unlocks the next level and asks
// for a rating after levels 3 and 6.

#include "game/campaign/EpisodeOneManagerScript.h"
#include "game/campaign/MissionPauseHandler.h"
#include "game/campaign/MissionRigScene.h"
#include "game/profile/ProfileKeys.h"
#include "platform/fps/Crosshair.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace trifront::testing {
namespace {

// The tests play whole missions on the rig that MissionRigScene builds: they inject keys and taps,
// book kills on the placement manager or damage the player, then read back which screens show, the
// clock's scale and the saved prefs. Paths here are relative, since At puts "Mission/" in front of
// them. A test sets `level`, `mode` and `levels` before it calls Start, because the load reads
// them then. Start may run several times in one test; each call loads a new scene, while the prefs
// and the selection holder carry over.
constexpr const char* kPause = "Screens/PauseScreen";
constexpr const char* kFailed = "Screens/FailedScreen";
constexpr const char* kComplete = "Screens/CompleteScreen";
constexpr const char* kRateUs = "Screens/RateUsPrompt/Panel";
// From the victory: 2 + 2 + 3.5 s of game time to the complete screen.
constexpr double kVictoryToCompleteSeconds = 7.5;

class MissionRigTest : public MissionRigScene {
 protected:
  // Books one kill per soldier, which takes remainingEnemy to zero, then waits for the placement
  // manager to set isOnce. The 4 s limit lets a test call this straight after Start, when the
  // whole guard is still to run. A failed ASSERT leaves only this helper, not the test that called
  // it.
  void Win() {
    for (int n = 0; n < soldiers; ++n) Kill();
    ASSERT_TRUE(RealSecondsUntil([&] { return Placement().isOnce; }, 4)) << "the guard ends 3 s in";
  }
  // The limit is in real seconds and the wait is in game seconds, so it has to be well above 7.5:
  // the victory's slow motion stretches the first part of the sequence.
  void UntilComplete() {
    ASSERT_TRUE(RealSecondsUntil([&] { return Shown(kComplete); }, 30));
  }
  // The path must exist and hold a ui::Text, as neither pointer is checked. Unlike Shown, it also
  // reads a label that is hidden.
  std::string TextAt(const std::string& path) { return At(path)->GetComponent<ui::Text>()->text; }
};

TEST_F(MissionRigTest, BackAndThePauseKeyPauseWhilePlayingAndResumeWhilePaused) {
  Start();
  Seconds(0.5);
  // Each key is pressed twice, so every round ends with the game running again and the next key
  // starts from the same state. Frames go on running at scale 0, which is how the second press is
  // noticed.
  for (const char* key : {"Escape", "AC Back", "P"}) {
    Key(key);
    EXPECT_TRUE(Shown(kPause)) << key;
    EXPECT_EQ(Scale(), 0.0f) << key;
    EXPECT_TRUE(Paused()) << key;
    Key(key);
    EXPECT_FALSE(Shown(kPause)) << key;
    EXPECT_EQ(Scale(), 1.0f) << key;
    EXPECT_FALSE(Paused()) << key;
  }
  // The HUD's pause button and the screen's resume button do the same.
  Tap("HUD/Mission/Pause");
  EXPECT_TRUE(Shown(kPause));
  Tap("Screens/PauseScreen/Card/Resume");
  EXPECT_FALSE(Shown(kPause));
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(MissionRigTest, NoBannerCoversTheHudWhileTheMissionPlays) {
  LocalAdMediation& ads = sdk.Ads();
  ads.Initialise({"00112233445566778899aabbccddeeff", false, true, AdPlatform::Google});
  // Waiting here keeps the banner checks from passing merely because the ads were not ready yet.
  ASSERT_TRUE(FramesUntil([&] { return ads.IsInitialised(); }));
  Start();
  EXPECT_FALSE(ads.IsAnyBannerShown()) << "the HUD's bottom controls would sit under it";
  Key("Escape");
  Key("Escape");
  Seconds(0.5);
  EXPECT_FALSE(ads.IsAnyBannerShown()) << "nor after a pause";
}

TEST_F(MissionRigTest, BackClosesTheWeaponPanelBeforeItPauses) {
  Start();
  Seconds(0.5);
  Tap("HUD/Controls/WeaponButton");
  ASSERT_TRUE(Shown("Screens/WeaponPanel"));
  // The open panel has stopped the clock without setting the pause flag, so P must neither close
  // the panel nor put the pause screen over it.
  Key("P");
  EXPECT_TRUE(Shown("Screens/WeaponPanel")) << "the panel's stopped clock is not a game to pause";
  EXPECT_FALSE(Shown(kPause));
  Back();
  EXPECT_FALSE(Shown("Screens/WeaponPanel"));
  // Closing the panel also has to give the clock back, or the mission would stand still with no
  // screen open.
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(Shown(kPause)) << "one press, one step";
  Back();
  EXPECT_TRUE(Shown(kPause));
}

TEST_F(MissionRigTest, OnceTheMissionIsDecidedBackAndPauseDoNothing) {
  struct Case {
    const char* when;
    // Runs right after Start and brings the mission to the state under test. An ASSERT that fails
    // inside it ends the lambda only.
    std::function<void()> into;
    const char* stillShown;  // a result screen, or null
  };
  const Case cases[] = {
      {"in the victory's slow motion", [this] { Win(); }, nullptr},
      {"on the complete screen", [this] { Win(), UntilComplete(); }, kComplete},
      {"on the failed screen",
       [this] {
         KillPlayer();
         ASSERT_TRUE(RealSecondsUntil([&] { return Shown(kFailed); }, 3));
       },
       kFailed},
  };
  for (const Case& c : cases) {
    Start();
    c.into();
    // Taken before the keys, so that the frames they run can be seen to raise it. A pause would
    // have set it to 0 instead.
    const float scale = Scale();
    for (const char* key : {"Escape", "P"}) {
      Key(key);
      EXPECT_FALSE(Shown(kPause)) << c.when << ", " << key;
      EXPECT_FALSE(Paused()) << c.when << ", " << key;
    }
    // Tap asserts that its target is shown, so this also proves that the pause button is still on
    // the HUD and simply has no effect.
    Tap("HUD/Mission/Pause");
    EXPECT_FALSE(Shown(kPause)) << c.when << ", the pause button";
    if (c.stillShown) {
      EXPECT_TRUE(Shown(c.stillShown)) << c.when;
    } else {
      EXPECT_GT(Scale(), scale) << c.when << ": the slow motion goes on recovering";
    }
  }
}

TEST_F(MissionRigTest, OnTheCompleteScreenBackClosesItsPanelAndThePromptOnly) {
  struct Case {
    int level;
    const char* panel;
  };
  // Two levels, as different panels open over the complete screen: the rating prompt after level
  // 3, the reward card after level 2.
  for (const Case c : {Case{3, kRateUs}, Case{2, "Screens/CompleteScreen/Card/Reward"}}) {
    level = c.level;
    Start();
    Win();
    UntilComplete();
    // The panel follows the complete screen after a delay. Pressing Back before it is up would
    // test nothing.
    ASSERT_TRUE(RealSecondsUntil([&] { return Shown(c.panel); }, 5)) << c.panel;
    Back();
    EXPECT_FALSE(Shown(c.panel)) << c.panel;
    // With the panel gone, a second Back has nothing left to close: it must neither dismiss the
    // complete screen nor open the pause screen.
    Back();
    EXPECT_TRUE(Shown(kComplete)) << c.panel;
    EXPECT_FALSE(Shown(kPause)) << c.panel;
  }
  // Only Later marks the prompt as put off, which the rating test below shows by finding 1 under
  // this key.
  EXPECT_EQ(prefs.GetInt(keys::kLevel3RateUsShown), 0) << "closing the prompt puts nothing off";
  EXPECT_EQ(prefs.GetInt(keys::kNeverShowRateUs), 0);
}

TEST_F(MissionRigTest, TheShootersHeadHitsReachTheMissionManager) {
  Start();
  fps::FpsSystem& shots = *engine.GetSystem<fps::FpsSystem>();
  // The mission has to hook this callback itself. The test then calls it directly, so no shot
  // needs to be aimed.
  ASSERT_TRUE(shots.onHeadshot);
  shots.onHeadshot();
  Frames();
  shots.onHeadshot();  // while the logo shows
  EXPECT_TRUE(Shown("HUD/Mission/Headshot"));
  // Two calls but one headshot: the second came while the logo was up and is dropped. Once the
  // logo has gone, the next call counts again and makes it 2.
  EXPECT_EQ(LevelManagerScript::instance->totalHeadshot, 1);
  Seconds(2);
  EXPECT_FALSE(Shown("HUD/Mission/Headshot")) << "the logo hides itself";
  shots.onHeadshot();
  EXPECT_EQ(LevelManagerScript::instance->totalHeadshot, 2);
}

TEST_F(MissionRigTest, TheCrosshairInTheWorldIsOffWhileAWeaponChangesAndForTheKnife) {
  Start();
  fps::WeaponHandler& weapons = *At("Player")->GetComponentInChildren<fps::WeaponHandler>(true);
  // The null check comes first because no weapon may be in hand. The switching check matters as
  // well, as the old weapon could still count as drawn when a change begins.
  const auto drawn = [&] { return weapons.Current() && weapons.Current()->IsDrawn() && !weapons.IsSwitching(); };
  // The crosshair moves below the player's camera when it starts: reach it as the manager does.
  const ObjectHandle mark = At("Manager")->GetComponent<EpisodeOneManagerScript>()->crossHair;
  ASSERT_TRUE(mark && mark->GetComponent<render::MeshRenderer>());
  const auto markOn = [&] { return mark->GetComponent<render::MeshRenderer>()->Enabled(); };
  ASSERT_TRUE(RealSecondsUntil(drawn, 3));
  EXPECT_TRUE(markOn());
  for (const char* weapon : {"1Knife", "2Pistol"}) {
    // Selecting only starts the change. One frame later the mark must be off, and it may return
    // only when the new weapon is drawn, which for the knife it does not.
    ASSERT_TRUE(weapons.SelectWeaponByName(weapon)) << weapon;
    Frames();
    EXPECT_FALSE(markOn()) << weapon << ": put away";
    ASSERT_TRUE(RealSecondsUntil(drawn, 3)) << weapon;
    EXPECT_EQ(markOn(), std::string(weapon) != "1Knife") << weapon << ": taken out";
  }
}

TEST_F(MissionRigTest, ACampaignLevelShowsItsCaptionAndAMatchTurnsTheAimAssistOff) {
  // The default of 6 levels would not hold level 7, and the scene reads this number while it is
  // built.
  levels = 8;
  struct Case {
    int mode, level;
    bool caption, assist;
  };
  // Campaign level 7 expects the caption and the aim assist; mode 1, the deathmatch, expects
  // neither.
  for (const Case c : {Case{0, 7, true, true}, Case{1, 2, false, false}}) {
    mode = c.mode;
    level = c.level;
    Start();
    EXPECT_EQ(Shown("HUD/Mission/Caption"), c.caption) << "mode " << c.mode;
    if (c.caption) {
      EXPECT_EQ(TextAt("HUD/Mission/Caption"), "Level : 7");
    }
    EXPECT_EQ(At("HUD/Crosshair")->GetComponent<fps::Crosshair>()->AssistedTargeting, c.assist) << "mode " << c.mode;
  }
}

TEST_F(MissionRigTest, APauseHoldsTheFailedScreenBackInGameTime) {
  Start();
  Seconds(0.5);
  KillPlayer();
  // 13 frames at 60 a second are about 0.217 s, just over the 0.2 s between two looks of the
  // watch. The pause therefore falls after the death was seen and before the failed screen is due.
  Frames(13);  // the watch sees the death within 0.2 s
  Back();
  ASSERT_TRUE(Paused());
  Seconds(5);
  EXPECT_FALSE(Shown(kFailed)) << "a paused game waits";
  Back();
  // The 5 s of pause must not count towards the delay: 1.2 s of game time after the resume is
  // still too early, and 0.4 s more is enough.
  GameSeconds(1.2);
  EXPECT_FALSE(Shown(kFailed));
  GameSeconds(0.4);
  EXPECT_TRUE(Shown(kFailed));
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(MissionRigTest, OnceThePlayerIsDeadKillingTheRestWinsNothing) {
  Start();
  Seconds(0.5);
  KillPlayer();
  // Lets the watch see the death before the kills are booked, so the order of events is not in
  // doubt.
  Frames(13);
  for (int n = 0; n < soldiers; ++n) Kill();
  // 4 s outlast the guard and 7.5 s more cover the sequence to the complete screen, 11.5 s in all,
  // so a victory wrongly started would have shown itself.
  Seconds(4 + kVictoryToCompleteSeconds);
  EXPECT_FALSE(Placement().isOnce);
  EXPECT_FALSE(Shown(kComplete));
  EXPECT_TRUE(Shown(kFailed));
}

TEST_F(MissionRigTest, TheVictorySlowsTheClockOnceAndItClimbsBackInRealTime) {
  Start();
  Win();
  EXPECT_NEAR(Scale(), 0.05f, 0.02f);
  Seconds(1);
  // The slow motion starts at 0.05 and climbs by 0.5 a real second: 0.05 + 0.5 = 0.55.
  EXPECT_NEAR(Scale(), 0.55f, 0.05f) << "0.5 a real second";
  Seconds(0.5);
  // The climb alone would give only 0.05 + 0.75 = 0.80 after 1.5 s. The exact 1 comes from the
  // delayed restore, which runs on game time and is due by now.
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(Shown("HUD/Mission/KillCounter"));
  EXPECT_EQ(TextAt("HUD/Mission/KillCounter/Count"), "2/2");
  // remainingEnemy falls to -1 here. The victory has already been taken, so isOnce must keep it
  // from starting again.
  Kill();  // a soldier booked late
  GameSeconds(1);
  EXPECT_EQ(Scale(), 1.0f) << "no second slow motion";
}

TEST_F(MissionRigTest, AWonLevelPaysUnlocksTheNextAndAsksForARatingAfterLevelsThreeAndSix) {
  for (int won : {3, 4, 6}) {
    level = won;
    // Cash and progress are set anew each round, so the sums do not carry over: 100 + 50 gives 150
    // every time.
    prefs.SetInt(keys::kCurrentCash, 100);
    prefs.SetInt(keys::kPoolEnvProgress, won);
    prefs.SetInt(keys::kTDM_Level_Selection, won);
    Start();
    Win();
    UntilComplete();
    // Two soldiers at 20, no headshot, no shot fired: 40 and the kill bonus of 10.
    EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 150) << won;
    EXPECT_EQ(prefs.GetInt(keys::kPoolEnvProgress), won + 1) << won;
    EXPECT_EQ(prefs.GetInt(keys::kTDM_Level_Selection), won + 1) << won;
    EXPECT_TRUE(Shown("Screens/CompleteScreen/Card/Next")) << won;
    const bool asks = won == 3 || won == 6;
    // The label counts up to the 50 paid by this level, not to the 150 now owned.
    EXPECT_TRUE(RealSecondsUntil([&] { return TextAt("Screens/CompleteScreen/Card/Cash/Value") == "50"; }, 5))
        << won << ": the count-up ends on what was paid";
    // The prompt comes a little after the count-up. For level 4 the same wait shows that none
    // comes.
    Seconds(1.5);
    EXPECT_EQ(Shown(kRateUs), asks) << won;
    if (asks) {
      Tap("Screens/RateUsPrompt/Panel/Card/Later");
      EXPECT_FALSE(Shown(kRateUs)) << won;
    }
    Kill();  // late bookings pay nothing more
    Seconds(0.5);
    EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 150) << won;
  }
  EXPECT_EQ(prefs.GetInt(keys::kLevel3RateUsShown), 1) << "the first Later puts off the level-3 prompt";
  EXPECT_EQ(prefs.GetInt(keys::kLevel6RateUsShown), 1) << "the second the level-6 one";
}

TEST_F(MissionRigTest, NextLevelStartsTheSceneAgainWithTheFollowingLevel) {
  Start();
  Win();
  UntilComplete();
  Tap("Screens/CompleteScreen/Card/Next");
  EXPECT_TRUE(RealSecondsUntil([&] { return UserStatsHolder::Instance->selectedLevelID == 2; }, 1));
  // At is asked first because Shown records a failure for a path that does not exist, which can
  // happen while the scenes change.
  EXPECT_TRUE(RealSecondsUntil([&] { return At("Screens/CompleteScreen") && !Shown(kComplete); }, 10))
      << "the scene starts again with the next level";
  // The root was built as "L1"; the placement manager renames the level it activates, so this path
  // exists only if level 2 was chosen.
  EXPECT_TRUE(Shown("Levels/Level_2"));
}

TEST_F(MissionRigTest, TheResultScreensRetryTheSameLevelOrGoBackToTheMenu) {
  struct Case {
    bool won;
    const char* button;
    const char* scene;
  };
  const Case cases[] = {
      {false, "Screens/FailedScreen/Card/Retry", "RigMission"},
      {true, "Screens/CompleteScreen/Card/Retry", "RigMission"},
      {false, "Screens/FailedScreen/Card/Menu", "MainMenu"},
      {true, "Screens/CompleteScreen/Card/Menu", "MainMenu"},
  };
  for (const Case& c : cases) {
    level = 4;
    Start();
    if (c.won) {
      Win();
      UntilComplete();
    } else {
      KillPlayer();
      ASSERT_TRUE(RealSecondsUntil([&] { return Shown(kFailed); }, 3));
    }
    // The handle goes null when its object is destroyed. The scene's name would not do as a
    // signal, since Retry loads a scene of the same name.
    const ObjectHandle before(At("Manager"));
    Tap(c.button);
    ASSERT_TRUE(RealSecondsUntil([&] { return !before; }, 10)) << c.button << ": the scene is left";
    EXPECT_EQ(engine.ActiveScene()->Name(), c.scene) << c.button;
    // Still 4 after a win too: only Next moves the selection on, so Retry must not skip to level
    // 5.
    EXPECT_EQ(UserStatsHolder::Instance->selectedLevelID, 4) << c.button;
  }
}

}  // namespace
}  // namespace trifront::testing
