// The first level's intro on the content's rig: it hides the HUD, the player, the grenade
// button and the soldiers, its motion calls each step once, and at its end, or at once on a
// tap or Back, everything comes back; the Back that skips does not pause. Each environment
// scene wires its level 1 intro to its rig and its soldiers.

#include "game/campaign/LevelIntro.h"
#include "game/campaign/LevelOneManager.h"
#include "game/campaign/MissionRigScene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/anim/Motion.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace trifront::testing {
namespace {

// The placement manager names its levels "Level_1", ... when it starts.
constexpr const char* kIntro = "Levels/Level_1/Start/Intro";
constexpr const char* kPause = "Screens/PauseScreen";
// What the intro hides while it plays, as the rig names them.
const std::vector<std::string> kHidden = {"HUD", "Player", "HUD/Controls/GrenadeButton", "Levels/Level_1/Soldiers"};
// The event names as they arrive in `e.function`, so they serve as keys into `events`. EndIntro is
// checked on its own, as it closes the intro instead of being one of its steps.
const std::vector<std::string> kSteps = {"TriggerIdleAnimation", "PlayBreathingSoundEffect", "SwitchToFirstPerson",
                                         "JumpOnFloorSoundEffect"};

// Puts the intro template under the rig's first level and points its fields at the rig's own
// objects, so a test only has to call Start() and watch what is shown.
class LevelIntroTest : public MissionRigScene {
 protected:
  // Reading a name that never fired gives 0, so a missing step fails its comparison with 1. Extend
  // does not reset the counts, so a test that starts the mission again clears them itself.
  std::map<std::string, int> events;  // the motion's events by name, as fired

  void Extend(trifront::Scene& s, SceneObject& mission) override {
    const SceneObject* intro = Template("levels/LevelOneIntro");
    ASSERT_NE(intro, nullptr);
    // The level is still called L0 while the rig is built; the Level_1 paths above hold only once
    // the placement manager has started.
    SceneObject* level = mission.FindChild("Levels")->FindChild("L0");
    SceneObject& o = engine.SpawnInto(s, *intro, level->FindChild("Start"));
    auto* steps = o.GetComponent<LevelOneManager>();
    steps->UI = mission.FindChild("HUD");
    steps->player = mission.FindChild("Player");
    steps->grenade = engine.FindPath("Mission/HUD/Controls/GrenadeButton");
    steps->targets = level->FindChild("Soldiers");
    // This only counts what the motion fired. Whether a step had its effect is for the Shown and
    // ExpectHidden checks to tell.
    o.GetComponent<anim::LegacyAnimation>()->onMotionEvent = [this](const anim::Motion&, const anim::MotionEvent& e) {
      ++events[e.function];
    };
  }

  // The intro's end is seen by its object no longer being shown.
  bool Playing() { return Shown(kIntro); }
  // Uses EXPECT, so one call reports every path in the wrong state instead of stopping at the
  // first.
  void ExpectHidden(bool hidden, const std::string& when) {
    for (const std::string& path : kHidden) EXPECT_EQ(Shown(path), !hidden) << path << " " << when;
  }
};

TEST_F(LevelIntroTest, HidesThePlayerUntilItsMotionHasCalledEachStepOnceThenGivesPlayBack) {
  Start();
  ASSERT_TRUE(Playing());
  ExpectHidden(true, "as it starts");
  const double started = engine.GetTime().time;
  // The extra second lets an intro that ends slightly late reach the EXPECT_NEAR below, which then
  // reports by how much it was off.
  ASSERT_TRUE(RealSecondsUntil([&] { return !Playing(); }, LevelIntro::kSeconds + 1));
  EXPECT_NEAR(engine.GetTime().time - started, LevelIntro::kSeconds, 0.1);
  ExpectHidden(false, "after it");
  for (const std::string& step : kSteps) EXPECT_EQ(events[step], 1) << step;
  EXPECT_EQ(events["EndIntro"], 1);
  // A motion that looped or restarted would show here as the intro playing again or as a second
  // SwitchToFirstPerson.
  Seconds(3);
  EXPECT_FALSE(Playing()) << "it plays once";
  EXPECT_EQ(events["SwitchToFirstPerson"], 1);
}

TEST_F(LevelIntroTest, TheFigureIdlesAndTheViewTurnsFirstPersonWhileItPlays) {
  Start();
  const auto* jack = At(std::string(kIntro) + "/Jack")->GetComponent<anim::Animator>();
  ASSERT_TRUE(RealSecondsUntil([&] { return events["TriggerIdleAnimation"] == 1; }, 1));
  // The event has only just been counted; these frames give the animator time to enter the idle
  // state before it is read.
  Frames(2);
  EXPECT_TRUE(jack->IsInState("Idle1")) << jack->CurrentState();
  // Checked before the switch too, so that seeing it shown later proves the step turned it on.
  EXPECT_FALSE(Shown(std::string(kIntro) + "/Camera/FirstPerson"));
  ASSERT_TRUE(RealSecondsUntil([&] { return events["SwitchToFirstPerson"] == 1; }, LevelIntro::kSeconds));
  EXPECT_TRUE(Shown(std::string(kIntro) + "/Camera/FirstPerson"));
  EXPECT_FALSE(Shown(std::string(kIntro) + "/Jack")) << "the view is inside him now";
  EXPECT_TRUE(Playing());
}

struct Skip {
  const char* how;
  const char* key;  // null: a tap on the screen
};

TEST_F(LevelIntroTest, ATapOrBackEndsItAtOnceWithoutPausingAndTheLaterStepsNeverCome) {
  for (const Skip& skip : {Skip{"tap", nullptr}, Skip{"Escape", "Escape"}, Skip{"AC Back", "AC Back"}}) {
    // Without this the second pass would find TriggerIdleAnimation at 2, as the counts of the pass
    // before would remain.
    events.clear();
    Start();
    // One second is late enough for the idle step to have fired and early enough for the later
    // two: the counts below must be 1, 0 and 0.
    Seconds(1);
    ASSERT_TRUE(Playing()) << skip.how;
    if (skip.key) {
      Key(skip.key);
    } else {
      Tap(std::string(kIntro) + "/SkipLayer/Tap");
    }
    // Nothing waits in between, so the intro must be over by the time Key or Tap returns.
    EXPECT_FALSE(Playing()) << skip.how;
    ExpectHidden(false, std::string("after a ") + skip.how);
    EXPECT_FALSE(Shown(kPause)) << skip.how;
    EXPECT_FALSE(Paused()) << skip.how;
    // Waits the intro's whole length after the skip, so a motion still running unseen would reach
    // its later events and be counted.
    Seconds(LevelIntro::kSeconds);
    EXPECT_EQ(events["SwitchToFirstPerson"], 0) << skip.how;
    EXPECT_EQ(events["JumpOnFloorSoundEffect"], 0) << skip.how;
    EXPECT_EQ(events["TriggerIdleAnimation"], 1) << skip.how;
    // Back is the mission's again.
    Back();
    EXPECT_TRUE(Shown(kPause)) << skip.how;
    Back();
  }
}

class LevelIntroScenesTest : public GameTest {
 protected:
  LevelIntroScenesTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{folder.File("cache"), 0}));
    // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and cannot
    // be used in a constructor.
    EXPECT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
    Scene("Menu", [](trifront::Scene& s) { AddSelectionHolder(s, 0, 1); });
    EXPECT_TRUE(engine.LoadSceneNow("Menu"));
  }
};

TEST_F(LevelIntroScenesTest, EachEnvironmentsLevelOneIntroIsWiredToItsRigAndItsSoldiers) {
  for (const char* scene : {"PoolParty_Gameplay", "Tunnel_Gameplay", "Forest_Gameplay"}) {
    ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
    // Level1 is the name the scene gives it; the Level_1 of the rig tests appears only when the
    // placement manager starts.
    const SceneObject* intro = engine.FindPath("Mission/Levels/Level1/Start/Intro");
    ASSERT_NE(intro, nullptr) << scene;
    const auto* steps = intro->GetComponent<LevelOneManager>();
    ASSERT_NE(steps, nullptr) << scene;
    EXPECT_EQ(steps->UI.Get(), engine.FindPath("Mission/HUD")) << scene;
    EXPECT_EQ(steps->player.Get(), engine.FindPath("Mission/Player")) << scene;
    EXPECT_EQ(steps->grenade.Get(), engine.FindPath("Mission/HUD/Controls/GrenadeButton")) << scene;
    EXPECT_EQ(steps->targets.Get(), engine.FindPath("Mission/Levels/Level1/Soldiers")) << scene;
    EXPECT_EQ(engine.FindPath("Mission/Levels/Level2/Start/Intro"), nullptr) << scene << ": level 1 only";
  }
}

}  // namespace
}  // namespace trifront::testing
