// A campaign mission's set-up and kill targets in a scene built in code: level activation,
// the kill counter and stickers, the victory check, slow motion, the headshot logo and pause.

#include "game/GameTest.h"
#include "game/campaign/MissionParts.h"
#include "game/campaign/LevelHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/TimeManagerScript.h"
#include "game/flow/LevelManagerScript.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// The tests build a twelve-level mission from bare objects, without the content's rig, and watch
// the placement, level and time managers work on it. A test sets its fields first and then calls
// Start, which loads the scene and so runs the builder with those values. Kills are booked through
// the placement manager, which drives the counter, the stickers and the victory; the victory in
// turn slows the clock through the time manager. Some waits are in real seconds and some in game
// seconds, and the difference matters whenever the clock is slowed or stopped.
constexpr int kLevels = 12;

class MissionSetUpTest : public GameTest {
 protected:
  // Mode 0 is the campaign and 1 the deathmatch. Levels count from 1, while the two vectors below
  // are indexed from 0, so level 12 uses entry 11.
  int mode = 0, level = 1;
  std::vector<int> soldiersPerLevel = std::vector<int>(kLevels, 3);
  std::vector<int> bombs = std::vector<int>(kLevels, 0);
  // The builder fills these on every load. They are empty before the first Start and point into
  // the newest scene afterwards.
  ObjectHandle player, manager, killHolder, solo, killed, complete, victory, tdm, headshotLogo;

  MissionSetUpTest() {
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    // The builder captures `this` and reads the fields when the scene loads, not here, so a test
    // can change them between two loads.
    Scene("Mission", [this](trifront::Scene& s) {
      AddSelectionHolder(s, mode, level);
      player = &s.CreateObject("Player");
      auto& l = AddLevelManager(s);
      headshotLogo = &s.CreateObject("Headshot");
      // This and the other screens and stickers start hidden, so a test that finds one active
      // knows the managers switched it on.
      headshotLogo->SetActive(false);
      l.headshot = headshotLogo;
      l.headshotSoundEffect = {"hit"};
      auto& t = l.Object().AddComponent<TimeManagerScript>();
      t.LMS = &l;
      t.player = player;

      SceneObject& m = s.CreateObject("Levels");
      m.SetTag(LevelPlacementManager::kTag);
      m.AddComponent<AudioSource>().playOnAwake = false;
      for (int k = 0; k < kLevels; ++k) {
        SceneObject& root = s.CreateObject("L" + std::to_string(k), &m);
        root.SetActive(false);
        SceneObject& start = s.CreateObject("Start", &root);
        // Each start stands at its own x, equal to the level's index, so the player's position
        // tells which level placed it: level 12 puts it at x = 11.
        start.GetTransform().SetPosition({static_cast<float>(k), 0, 5});
        SceneObject& soldiers = s.CreateObject("Soldiers", &root);
        for (int n = 0; n < soldiersPerLevel[static_cast<size_t>(k)]; ++n) s.CreateObject("Soldier", &soldiers);
        auto& handler = root.AddComponent<LevelHandler>();
        handler.Player = player;
        handler.playerPos = &start;
      }
      auto& p = m.AddComponent<LevelPlacementManager>();
      p.bombInLevel = bombs;
      killHolder = &s.CreateObject("KillHolder");
      killHolder->SetActive(false);
      p.killHolder = killHolder;
      p.killsCounter = &killHolder->AddComponent<ui::Text>();
      solo = &s.CreateObject("Solo");
      solo->SetActive(false);
      p.soloSticker = solo;
      p.stickerText = &solo->AddComponent<ui::Text>();
      killed = &s.CreateObject("Killed");
      killed->SetActive(false);
      p.killedSticker = killed;
      complete = &s.CreateObject("MissionComplete");
      complete->SetActive(false);
      p.missionCompleteScreenObject = complete;
      victory = &s.CreateObject("Victory");
      victory->SetActive(false);
      p.victoryObject = victory;
      tdm = &s.CreateObject("TDM");
      tdm->SetActive(false);
      p.tdmManager = tdm;
      manager = &m;
    });
  }

  void Start() {
    ASSERT_TRUE(engine.LoadSceneNow("Mission"));
    Frames();
  }
  LevelPlacementManager& Placement() { return *manager->GetComponent<LevelPlacementManager>(); }
  LevelManagerScript& Manager() { return *LevelManagerScript::instance.Get(); }
  float Scale() { return engine.GetTime().timeScale; }
  // Rounds to the nearest frame at 60 a second, so 1.05 s is 63 frames and a product just under a
  // whole number does not lose one.
  void Seconds(double real) { Frames(static_cast<int>(real * 60 + 0.5)); }
  // Whole game-time seconds pass, however slow the clock.
  void GameSeconds(double seconds) {
    const double until = engine.GetTime().time + seconds;
    // At scale 0.05 one game second takes 1200 frames, hence the high cap, which also ends the
    // loop if the clock stands still. The 1e-6 keeps a rounding error from adding a frame.
    for (int i = 0; i < 100000 && engine.GetTime().time < until - 1e-6; ++i) Frames();
  }
  std::string Counter() { return Placement().killsCounter->text; }
  // Both steps are needed: the victory check goes by what remains, while the counter and the
  // stickers go by the kills booked.
  void Kill() {
    --Placement().remainingEnemy;
    Placement().AddKillCount();
  }
};

TEST_F(MissionSetUpTest, TheChosenLevelIsActivatedNamedCountedAndThePlayerPlaced) {
  // The first and the last level, where an index off by one would show.
  for (int chosen : {1, 12}) {
    level = chosen;
    // Differs from the 3 soldiers of the other levels, so the count of 8 can only come from the
    // chosen one.
    soldiersPerLevel[static_cast<size_t>(chosen - 1)] = 8;
    // The first holder outlives the scene, as the menu's does.
    if (UserStatsHolder* kept = UserStatsHolder::Instance.Get()) kept->selectedLevelID = chosen;
    Start();
    int active = 0;
    // Adds up the active flags, so 1 means that the chosen level is the only one switched on.
    for (const auto& child : manager->Children()) active += child->ActiveSelf();
    EXPECT_EQ(active, 1);
    SceneObject* levelRoot = manager->Children()[static_cast<size_t>(chosen - 1)].get();
    EXPECT_TRUE(levelRoot->ActiveSelf());
    EXPECT_EQ(levelRoot->Name(), "Level_" + std::to_string(chosen));
    EXPECT_EQ(Placement().remainingEnemy, 8);
    EXPECT_EQ(Placement().enemiesInLevel, 8);
    EXPECT_EQ(player->GetTransform().Position(), Vec3(static_cast<float>(chosen - 1), 0, 5));
    EXPECT_TRUE(levelRoot->GetComponent<LevelHandler>()->PlayerAssignedPosition);
  }
}

TEST_F(MissionSetUpTest, TheCounterReadsFromASecondInAndTheStickersNameTheFirstThreeKills) {
  Start();
  EXPECT_FALSE(killHolder->ActiveSelf());
  // 63 frames, just past the one second after which the counter appears.
  Seconds(1.05);
  EXPECT_TRUE(killHolder->ActiveSelf());
  EXPECT_EQ(Counter(), "0/3");
  Kill();
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_EQ(Placement().stickerText->text, "1st");
  EXPECT_TRUE(solo->ActiveSelf());
  Kill();
  EXPECT_EQ(Placement().stickerText->text, "2nd");
  Kill();
  EXPECT_EQ(Placement().stickerText->text, "3rd");
  EXPECT_FALSE(killed->ActiveSelf());
  // Books a kill without lowering remainingEnemy, so the count goes past the level's three
  // soldiers. From the fourth kill on, the general sticker replaces the numbered one.
  Placement().AddKillCount();  // a fourth, from a wave
  EXPECT_TRUE(killed->ActiveSelf());
  EXPECT_EQ(Manager().totalKills, 4);
}

TEST_F(MissionSetUpTest, AKillInTheFirstSecondIsStillOnTheCounterWhenItAppears) {
  Start();
  Kill();
  Seconds(1.05);
  EXPECT_TRUE(killHolder->ActiveSelf());
  // The counter must take its text from the kills booked so far when it appears, not start from
  // 0/3.
  EXPECT_EQ(Counter(), "1/3");
}

TEST_F(MissionSetUpTest, AKillUnderTheHeadshotLogoCountsButShowsNoSticker) {
  Start();
  Manager().Headshot();
  Kill();
  EXPECT_EQ(Placement().killCounter, 1);
  EXPECT_FALSE(solo->ActiveSelf());
  // The kill moves killCounter but not the level manager's totalKills: under the logo the two
  // counts part.
  EXPECT_EQ(Manager().totalKills, 0);
  GameSeconds(0.85);
  EXPECT_FALSE(Manager().headshotBool);
  Kill();
  EXPECT_TRUE(solo->ActiveSelf());
  // The sticker's number follows killCounter, which includes the kill that showed none, so the
  // first sticker seen reads "2nd".
  EXPECT_EQ(Placement().stickerText->text, "2nd");
}

TEST_F(MissionSetUpTest, VictoryComesOnceAfterTheGuardWithSlowMotionThenTheCompleteScreen) {
  // With no soldiers, the one bomb is all that holds the victory back, and 3.2 s are enough to
  // outlast the guard.
  soldiersPerLevel[0] = 0;
  bombs[0] = 1;
  Start();
  EXPECT_EQ(Placement().remainingBomb, 1);
  Seconds(3.2);
  EXPECT_FALSE(Placement().isOnce) << "a bomb is left";
  Placement().remainingBomb = 0;
  Frames();
  EXPECT_TRUE(Placement().isOnce);
  EXPECT_FLOAT_EQ(Scale(), 0.05f);
  EXPECT_FLOAT_EQ(engine.GetTime().fixedDeltaTime, 0.01f);
  // The victory object is due after 2 + 2 s and the complete screen 3.5 s later. 4.1 s falls
  // between the two, and the next 3.5 s bring the total to 7.6, past the 7.5 needed.
  GameSeconds(4.1);
  EXPECT_TRUE(victory->ActiveSelf());
  EXPECT_FALSE(complete->ActiveSelf());
  Placement().remainingEnemy = 0;  // a late death changes nothing
  GameSeconds(3.5);
  EXPECT_TRUE(complete->ActiveSelf());
  EXPECT_EQ(TimeManagerScript::Instance->IsCallPending("Timesss"), false);
}

TEST_F(MissionSetUpTest, NoVictoryInTheFirstThreeSecondsEvenWithNothingLeft) {
  soldiersPerLevel[0] = 0;
  Start();
  // Nothing is left to kill or defuse from the start, so only the guard delays the victory. 2.9 s
  // and then 3.1 s enclose its 3 s end.
  Seconds(2.9);
  EXPECT_FALSE(Placement().isOnce);
  Seconds(0.2);
  EXPECT_TRUE(Placement().isOnce);
}

TEST_F(MissionSetUpTest, ALevelTheSceneDoesNotHoldIsReportedAndNeverWon) {
  // The two numbers just outside the valid range of 1 to 12.
  for (int missing : {0, kLevels + 1}) {
    level = missing;
    if (UserStatsHolder* kept = UserStatsHolder::Instance.Get()) kept->selectedLevelID = missing;
    // Has to exist before Start, because the error is reported while the mission sets itself up.
    LogCapture log;
    Start();
    // Outlasts the 3 s guard: a level that was never set up has no targets left either, and that
    // must not pass for a win.
    Seconds(4);
    EXPECT_TRUE(log.ContainsError("level " + std::to_string(missing) + " is not one of the 12 levels")) << missing;
    EXPECT_FALSE(Placement().isOnce) << "level " << missing;
    EXPECT_FALSE(complete->ActiveSelf());
  }
}

TEST_F(MissionSetUpTest, DeathmatchStartsTheMatchManagerAndShowsStickersButNoCounter) {
  mode = 1;
  Start();
  EXPECT_TRUE(tdm->ActiveSelf());
  for (const auto& child : manager->Children()) EXPECT_FALSE(child->ActiveSelf());
  // Past both the counter's one second and the guard's three, so neither is absent merely for
  // being early.
  Seconds(3.5);
  Placement().AddKillCount();
  EXPECT_FALSE(killHolder->ActiveSelf());
  EXPECT_TRUE(solo->ActiveSelf());
  EXPECT_FALSE(Placement().isOnce) << "no victory check in deathmatch";
}

TEST_F(MissionSetUpTest, SlowMotionClimbsBackInRealTimeAndHoldsWhilePaused) {
  Start();
  TimeManagerScript& time = *TimeManagerScript::Instance.Get();
  time.DoSlowMotion();
  Seconds(0.5);
  // Half a real second at 0.5 a second adds 0.25 to the starting 0.05.
  EXPECT_NEAR(Scale(), 0.05f + 0.25f, 0.02f);
  // Only the flag is set and the clock still runs at about 0.30, so it is the flag itself that
  // must hold the climb.
  Manager().isGamePause = true;
  Seconds(0.5);
  EXPECT_NEAR(Scale(), 0.30f, 0.02f) << "the climb holds while paused";
  Manager().isGamePause = false;
  GameSeconds(0.6);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(MissionSetUpTest, WithThePlayerHiddenOnlyTheDelayedRestoreEndsTheSlowMotion) {
  Start();
  player->SetActive(false);
  TimeManagerScript::Instance->DoSlowMotion();
  // One real second at 0.05 is only 0.05 s of game time. The climb would have reached 0.55 by now,
  // so the unchanged scale shows that it needs an active player.
  Seconds(1);
  EXPECT_FLOAT_EQ(Scale(), 0.05f);
  // Brings the game time to about 0.55 s, enough for the delayed restore, which does not depend on
  // the player.
  GameSeconds(0.5);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(MissionSetUpTest, AClockStoppedByAnotherScreenIsNotRestartedByTheRecovery) {
  Start();
  engine.GetTime().SetTimeScale(0);  // the weapon panel stops the clock without the pause flag
  // Counted in real seconds because no game time passes at scale 0; GameSeconds would run to its
  // cap.
  Seconds(2);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
}

TEST_F(MissionSetUpTest, TwoHeadshotsWhileTheLogoShowsCountOnceAndPauseTogglesTheClock) {
  Start();
  Manager().Headshot();
  // Short enough to stay under the logo, which the test above finds gone only after 0.85 s.
  GameSeconds(0.3);
  Manager().Headshot();
  EXPECT_EQ(Manager().totalHeadshot, 1);
  EXPECT_TRUE(headshotLogo->ActiveSelf());
  // One method does both halves: the first call stops the clock and raises the pause flag, the
  // next undoes both. The two have to change together, since the slow motion's recovery looks at
  // the flag.
  Manager().RevertTime();
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(Manager().isGamePause);
  Manager().RevertTime();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(Manager().isGamePause);
}

}  // namespace
}  // namespace trifront::testing
