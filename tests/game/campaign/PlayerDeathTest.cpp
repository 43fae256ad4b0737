// The player's death in a campaign mission, in a scene built in code: the mission-failed
// screen 1.5 s of game time later (held back by a pause), its sound, ad and analytics steps,
// the health bar, and no victory for a dead player.

#include "game/GameTest.h"
#include "game/campaign/MissionParts.h"
#include "game/audio/GamePlaySoundHandler.h"
#include "game/campaign/HeadShotDisabler.h"
#include "game/campaign/LevelHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/MissionResult.h"
#include "game/campaign/PlayerManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Time.h"
#include "platform/fps/DamageFlashOverlay.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/ui/Image.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace trifront::testing {
namespace {

// The constructor only registers a builder for the scene, and the builder fills the handles when
// Start() loads it. Until then the handles are empty, so a test may change mode or add a listener
// first, but must not touch the scene's objects.
class PlayerDeathTest : public GameTest {
 protected:
  // Read by the builder while the scene loads, so a test that wants another mode has to set it
  // before Start().
  int mode = 0;
  ObjectHandle failed, complete, crosshair, flashObject;
  Handle<fps::PlayerDamageHandler> health;
  Handle<PlayerManager> watch;
  Handle<ui::Image> bar;
  Handle<GamePlaySoundHandler> sound;
  Handle<LevelPlacementManager> placement;

  PlayerDeathTest() {
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    Scene("Mission", [this](trifront::Scene& s) {
      AddSelectionHolder(s, mode, 1);

      SceneObject& soundObject = s.CreateObject("Sound");
      soundObject.SetTag("GP_SoundManager");
      soundObject.AddComponent<AudioSource>().playOnAwake = false;
      sound = &soundObject.AddComponent<GamePlaySoundHandler>();
      // The order matters: the death test expects the third entry, "lost", on the source once the
      // mission has failed.
      sound->BGSoundsEffect = {{"bg"}, {"won"}, {"lost"}};

      auto& l = AddLevelManager(s);
      flashObject = &s.CreateObject("PainHud");
      flashObject->AddComponent<ui::Image>();
      l.painHud = &flashObject->AddComponent<fps::DamageFlashOverlay>();

      SceneObject& player = s.CreateObject("Player");
      player.AddComponent<fps::PlayerEventHandler>();
      health = &player.AddComponent<fps::PlayerDamageHandler>();
      auto& p = player.AddComponent<PlayerManager>();
      watch = &p;
      failed = &s.CreateObject("MissionFailed");
      // Starts hidden, so a test that finds it active knows the death opened it.
      failed->SetActive(false);
      p.missionFailedScreen = failed;
      crosshair = &s.CreateObject("Crosshair");
      p.crossHair = crosshair;
      SceneObject& barObject = s.CreateObject("HealthBar");
      bar = &barObject.AddComponent<ui::Image>();
      p.healthBar = bar;
      p.levelManager = &l;

      SceneObject& levels = s.CreateObject("Levels");
      levels.SetTag(LevelPlacementManager::kTag);
      // A single level with one soldier in it; the late-kill test relies on that soldier being the
      // whole enemy count.
      SceneObject& level = s.CreateObject("L1", &levels);
      level.SetActive(false);
      s.CreateObject("Start", &level);
      SceneObject& soldiers = s.CreateObject("Soldiers", &level);
      s.CreateObject("Soldier", &soldiers);
      level.AddComponent<LevelHandler>();
      placement = &levels.AddComponent<LevelPlacementManager>();
      placement->bombInLevel = {0};
      complete = &s.CreateObject("MissionComplete");
      complete->SetActive(false);
      placement->missionCompleteScreenObject = complete;
    });
  }

  void Start() {
    ASSERT_TRUE(engine.LoadSceneNow("Mission"));
    Frames();
  }
  double Now() { return engine.GetTime().time; }
  // Counts game time, not frames, so paused frames add nothing. The 1e-6 keeps rounding in the
  // summed frame times from costing an extra frame, and the limit on i ends the loop if game time
  // stands still.
  void GameSeconds(double seconds) {
    const double until = Now() + seconds;
    for (int i = 0; i < 100000 && Now() < until - 1e-6; ++i) Frames();
  }
  // Kills the player and waits for the watch to see it; returns the game time it did.
  double Die() {
    // Damage equal to all the health that is left, so one call kills whatever the player has lost
    // before.
    health->Damage(health->CurrentHealth);
    const bool seen = FramesUntil([&] { return watch->isMissionFaiiled; }, 30);
    EXPECT_TRUE(seen);
    return Now();
  }
  // Reads the whole file each time, so comparing two results shows whether any event was written
  // in between. A file that cannot be opened gives an empty text.
  std::string AnalyticsText() {
    std::ifstream in(sdk.GetAnalytics().File());
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
};

TEST_F(PlayerDeathTest, DeathOpensTheFailedScreenOnceAfterOneAndAHalfSecondsOfGameTime) {
  sdk.GetAnalytics().Initialise();
  Start();
  Die();
  EXPECT_FALSE(crosshair->ActiveSelf());
  // 1.45 s is just short of the 1.5 s delay and the next 0.1 s goes just past it, which pins the
  // opening to that short window.
  GameSeconds(1.45);
  EXPECT_FALSE(failed->ActiveSelf());
  GameSeconds(0.1);
  EXPECT_TRUE(failed->ActiveSelf());
  EXPECT_FALSE(flashObject->GetComponent<fps::DamageFlashOverlay>()->IsOn());
  AudioSource* s = sound->source.Get();
  EXPECT_EQ(s->clip, ClipRef{"lost"});
  EXPECT_FALSE(s->mute);
  EXPECT_TRUE(engine.FindObjectOfType<LevelManagerScript>()->source->mute);  // every other source is muted
  // The failed screen leaves game time running, and the three game seconds waited for below depend
  // on that.
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  const std::string events = AnalyticsText();
  EXPECT_NE(events.find("Solo Match Failed"), std::string::npos) << events;
  // Hidden again (the retry button's scene would do that), it is not opened a second time.
  failed->SetActive(false);
  GameSeconds(3);
  EXPECT_FALSE(failed->ActiveSelf());
  EXPECT_EQ(events, AnalyticsText());
}

TEST_F(PlayerDeathTest, APauseHoldsTheFailedScreenBackUntilItEnds) {
  Start();
  const double died = Die();
  GameSeconds(0.5);
  LevelManagerScript& manager = *LevelManagerScript::instance.Get();
  // RevertTime is a toggle: this call pauses the game and the second one resumes it.
  manager.RevertTime();
  Frames(600);  // ten seconds of real time while paused
  EXPECT_FALSE(failed->ActiveSelf());
  // Game time must still stand where the pause began, 0.5 s after the death; 0.02 allows for about
  // one frame.
  EXPECT_NEAR(Now(), died + 0.5, 0.02);
  manager.RevertTime();
  // With the 0.5 s from before the pause this makes 1.45 s, still too early; the last 0.1 s makes
  // 1.55 s.
  GameSeconds(0.95);
  EXPECT_FALSE(failed->ActiveSelf());
  GameSeconds(0.1);
  EXPECT_TRUE(failed->ActiveSelf());
}

TEST_F(PlayerDeathTest, AKillAfterTheDeathDoesNotWinTheFailedMission) {
  Start();
  // Without this wait the victory could be missing merely because the mission is too young to be
  // decided, and the test would prove nothing about the death.
  GameSeconds(LevelPlacementManager::kCanFailAfterSeconds + 0.1);
  ASSERT_TRUE(placement->CanStart);
  ASSERT_EQ(placement->remainingEnemy, 1);
  // The player's last bullet, still in flight, kills the last soldier just after the death.
  health->Damage(health->CurrentHealth);
  // No frame runs between the damage and this kill, so the watch has had no update in which to see
  // the death. Die() would run frames and lose that case.
  --placement->remainingEnemy;
  placement->AddKillCount();
  GameSeconds(10);
  EXPECT_FALSE(placement->isOnce);
  EXPECT_FALSE(complete->ActiveSelf());
  EXPECT_TRUE(failed->ActiveSelf());
}

TEST_F(PlayerDeathTest, TheHealthBarFollowsHealthAndAnEmptyBarStillFails) {
  Start();
  health->Damage(health->MaxHealth * 0.25f);
  GameSeconds(0.25);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);
  // The next quarter of damage would bring a live bar to 0.5, so a bar still at 0 shows that it
  // was left alone.
  bar->fillAmount = 0;  // emptied already: no longer updated
  health->Damage(health->MaxHealth * 0.25f);
  GameSeconds(0.25);
  EXPECT_EQ(bar->fillAmount, 0.0f);
  // Half the health is still there although the bar is empty, so the failure has to come from the
  // health itself.
  Die();
  GameSeconds(1.6);
  EXPECT_TRUE(failed->ActiveSelf());
}

TEST_F(PlayerDeathTest, InTeamDeathmatchTheDeathFailsNoMission) {
  mode = 1;
  Start();
  // Die() does not fit here: it expects the watch to flag the death, which must not happen in this
  // mode.
  health->Damage(health->CurrentHealth);
  GameSeconds(2);
  EXPECT_FALSE(watch->isMissionFaiiled);
  EXPECT_FALSE(failed->ActiveSelf());
}

TEST_F(PlayerDeathTest, TheHeadshotLogosAnimationEndHidesIt) {
  Start();
  SceneObject& logo = engine.ActiveScene()->CreateObject("Headshot");
  auto& disabler = logo.AddComponent<HeadShotDisabler>();
  // Called by name, the way an animation event reaches a method, so the test also fails when that
  // name is no longer known.
  EXPECT_TRUE(disabler.Invoke("HeadShotDisabler"));
  EXPECT_FALSE(logo.ActiveSelf());
}

TEST_F(PlayerDeathTest, TheFailedScreenRaisesOneDefeatThatALateVictoryDoesNotChange) {
  std::vector<MissionOutcome> raised;
  // Listens before the scene loads, so an outcome raised too early would be recorded as well.
  MissionResult::Of(engine).Listen([&](MissionOutcome o) { raised.push_back(o); });
  Start();
  Die();
  GameSeconds(1.45);
  EXPECT_EQ(MissionResult::Of(engine).Outcome(), MissionOutcome::None) << "not before the screen opens";
  GameSeconds(0.1);
  EXPECT_EQ(MissionResult::Of(engine).Outcome(), MissionOutcome::Defeat);
  MissionResult::Of(engine).Raise(*placement, MissionOutcome::Victory);
  GameSeconds(3);
  // Comparing the whole list rules out both a second defeat and the late victory.
  EXPECT_EQ(raised, std::vector<MissionOutcome>{MissionOutcome::Defeat});
}

}  // namespace
}  // namespace trifront::testing
