/*
 * Checks the game's sound components by the voices, clips and mute flags of their audio sources
 * after a number of frames. The fixture registers a small Gameplay scene with a sound handler, a
 * second source that the handler plays through and a bystander source; Load must run before the
 * handler or the sources are reached. The ambience tests don't load that scene: they make single
 * objects, step frames and compare the seconds at which the voice count rises. Stored preferences
 * belong to the fixture, so a switch set before Load is what the scene finds.
 */
#include "game/GameTest.h"
#include "game/audio/AmbianceSoundPlayer.h"
#include "game/audio/GamePlaySoundHandler.h"
#include "game/audio/PlaySFX.h"
#include "game/audio/RandomVO.h"
#include "game/profile/ProfileKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace trifront::testing {
namespace {

class GameSoundTest : public GameTest {
 protected:
  // Filled in by the scene builder, so they are empty until Load and point at the new objects
  // after each further Load.
  ObjectHandle handlerObject, otherObject, bystander;

  GameSoundTest() {
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    Scene("Gameplay", [this](trifront::Scene& s) {
      SceneObject& h = s.CreateObject("SoundManager");
      // The three sources don't play by themselves, so the voice counts in the tests come from
      // what the components start.
      h.AddComponent<AudioSource>().playOnAwake = false;
      SceneObject& o = s.CreateObject("OtherSource");
      o.AddComponent<AudioSource>().playOnAwake = false;
      auto& g = h.AddComponent<GamePlaySoundHandler>();
      g.otherSource = o.GetComponent<AudioSource>();
      // Order matters: the mission failed call is expected to play the third entry, index 2.
      g.BGSoundsEffect = {{"music_gameplay"}, {"music_tension"}, {"explosion"}};
      g.AtStart = {{"vo_start_1"}, {"vo_start_2"}};
      g.plantingSound = {"beep"};
      g.explosionEffect = {"explosion"};
      g.coinEffect = {"coin"};
      g.deathClip = {{"scream_1"}};
      handlerObject = &h;
      otherObject = &o;
      bystander = &s.CreateObject("Bystander");
      bystander->AddComponent<AudioSource>().playOnAwake = false;
    });
  }

  void Load() { ASSERT_TRUE(engine.LoadSceneNow("Gameplay")); }
  // Handler, Main and Other dereference without a check, so Load comes first.
  GamePlaySoundHandler& Handler() { return *GamePlaySoundHandler::Instance.Get(); }
  AudioSource& Main() { return *handlerObject->GetComponent<AudioSource>(); }
  AudioSource& Other() { return *otherObject->GetComponent<AudioSource>(); }
};

TEST_F(GameSoundTest, TheStoredSwitchMutesTheSceneAndTheStartLinePlaysMuted) {
  struct Case {
    std::optional<int> isSound;
    bool muted;
  };
  // Each round loads the scene afresh, so the mute flags and the start line come from that load
  // and not from the round before.
  for (const Case c : {Case{1, false}, Case{0, true}, Case{std::nullopt, true}}) {
    if (c.isSound) prefs.SetInt(keys::kIsSound, *c.isSound);
    Load();
    Frames();
    EXPECT_EQ(Main().mute, c.muted);
    EXPECT_EQ(Other().mute, c.muted);
    EXPECT_EQ(bystander->GetComponent<AudioSource>()->mute, c.muted);
    EXPECT_EQ(Other().VoiceCount(), 1) << "the start voice line plays, muted or not";
  }
}

TEST_F(GameSoundTest, TheMissionFailedClipUnmutesTheMainSourceAndPlaysOnce) {
  prefs.SetInt(keys::kIsSound, 0);
  Load();
  // Set beforehand so that the check below proves the call turns looping off, rather than finding
  // it off already.
  Main().loop = true;
  Handler().TriggerMissionFailedSoundEffect();
  EXPECT_FALSE(Main().mute);
  EXPECT_EQ(Main().clip.name, "explosion");
  EXPECT_FALSE(Main().loop);
  EXPECT_TRUE(Main().IsPlaying());
  EXPECT_TRUE(Other().mute) << "only the main source is unmuted";
}

TEST_F(GameSoundTest, PlantingLoopsUntilStoppedAndAnExplosionPlaysOverIt) {
  prefs.SetInt(keys::kIsSound, 1);
  Load();
  // Without this wait the start line, which plays on the same source, could still count as a third
  // voice below.
  Frames(120);  // the start line is over
  Handler().PlayPlantingSound();
  Frames(300);
  EXPECT_TRUE(Other().IsPlaying());
  EXPECT_TRUE(Other().loop);
  Handler().PlayExplosionEffect();
  Frames();
  // One voice is the looping beep, the other the explosion played over it.
  EXPECT_EQ(Other().VoiceCount(), 2);
  EXPECT_EQ(Other().clip.name, "beep") << "a one-shot leaves the clip alone";
  Handler().StopPlantingSound();
  Frames();
  EXPECT_FALSE(Other().IsPlaying());
  EXPECT_FALSE(Other().loop);
}

TEST_F(GameSoundTest, OutOfRangeBackgroundClipsAndEmptyListsPlayNothing) {
  Load();
  // Cuts off index 2, so the mission failed call has no clip to play, although explosionEffect is
  // still set.
  Handler().BGSoundsEffect.resize(2);
  Handler().TriggerBGSoundEffect(5);
  Handler().TriggerBGSoundEffect(-1);
  Handler().TriggerMissionFailedSoundEffect();
  EXPECT_FALSE(Main().IsPlaying());
  Handler().reloadingVo.clear();
  Handler().TriggerReloadingVO();
  Frames();
  EXPECT_EQ(Main().VoiceCount(), 0);
}

class AmbienceTest : public GameSoundTest {
 protected:
  // Whole seconds (from now, at 60 frames a second) at which one more sound began on source.
  std::vector<double> StartTimes(AudioSource& source, double seconds) {
    // A start shows as a rise in the voice count between two frames. Two sounds starting in one
    // frame give one entry, and a start that coincides with another sound's end gives none, so the
    // tests use short clips and times well apart. Rounding absorbs a few frames of delay: a rise
    // at frame 303 is 5.05 s and is listed as 5.
    std::vector<double> times;
    int before = source.VoiceCount();
    for (int i = 1; i <= static_cast<int>(seconds * 60); ++i) {
      Frames();
      const int now = source.VoiceCount();
      if (now > before) times.push_back(std::round(i / 60.0));
      before = now;
    }
    return times;
  }
};

TEST_F(AmbienceTest, EachAmbienceSoundKeepsItsOwnTimer) {
  SceneObject& o = Make("Ambience");
  auto& source = o.AddComponent<AudioSource>();
  source.playOnAwake = false;
  auto& a = o.AddComponent<AmbianceSoundPlayer>();
  a.time = {5, 10, 20};
  a.repeatTime = {30, 45, 60};
  a.ambianceSound1Solo = {ClipRef{"click"}, ClipRef{"click"}, ClipRef{"click"}};
  // The first sound starts at 5, 35 and 65 s, the second at 10 and 55, the third at 20 and 80.
  // Their next turns, at 95, 100 and 140, fall outside the 90 seconds.
  EXPECT_EQ(StartTimes(source, 90), (std::vector<double>{5, 10, 20, 35, 55, 65, 80}));
}

TEST_F(AmbienceTest, RandomVoiceLinesEverySixSecondsStopWhileTheGameIsPaused) {
  SceneObject& o = Make("Radio");
  auto& source = o.AddComponent<AudioSource>();
  source.playOnAwake = false;
  o.AddComponent<RandomVO>().randVO = {ClipRef{"click"}, ClipRef{"beep"}};
  EXPECT_EQ(StartTimes(source, 20), (std::vector<double>{6, 12, 18}));
  // The first run ended 2 s after the line at 18 s, so with time running this one would list
  // starts at 4, 10 and 16 s.
  engine.GetTime().SetTimeScale(0);
  EXPECT_EQ(StartTimes(source, 20), std::vector<double>{});
}

TEST_F(AmbienceTest, PlaySfxShowsItsObjectAfterItsWait) {
  SceneObject& palm = Make("Palm");
  palm.SetActive(false);
  SceneObject& o = Make("Intro");
  o.AddComponent<AudioSource>().playOnAwake = false;
  auto& p = o.AddComponent<PlaySFX>();
  p.palm = &palm;
  p.Dingclp = {"coin"};
  // The two steps bracket the wait: the object is still hidden after 220 frames and shown by frame
  // 225, or 3.75 s.
  engine.StepFrames(220, 1.0 / 60.0);  // 3.67 s
  EXPECT_FALSE(palm.ActiveSelf());
  engine.StepFrames(5, 1.0 / 60.0);
  EXPECT_TRUE(palm.ActiveSelf());
  p.playDingSound();
  Frames();
  EXPECT_EQ(o.GetComponent<AudioSource>()->VoiceCount(), 1);
}

}  // namespace
}  // namespace trifront::testing
