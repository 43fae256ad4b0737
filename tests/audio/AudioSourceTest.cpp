// Sources in a headless engine: the null device keeps play state by the frames' real time.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trifront {
namespace {

// The length of one frame in seconds; the tests count in these steps, so their results do not
// depend on how fast the machine runs.
constexpr double kDt = 1.0 / 60.0;

// Runs one engine with an audio system and an empty scene for the sources to live in. The engine
// owns the system, so the audio pointer is good for as long as the engine member lives.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = &engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    engine.RegisterScene({"Test", 0, [](Scene&) { return true; }});
    ASSERT_TRUE(engine.LoadSceneNow("Test"));
  }
  // Play on awake is switched off so that a sound starts only when the test asks for it. The
  // object is named Speaker, which the log checks look for.
  AudioSource& MakeSource(const char* clip = "", bool loop = false) {
    SceneObject& o = engine.CreateObject("Speaker");
    auto& s = o.AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = {clip};
    s.loop = loop;
    return s;
  }
  // The clip must exist: an unknown name makes Find return null, and this would dereference it.
  static float Length(const char* clip) { return ClipLibrary::Find(clip)->LengthSeconds(); }
  // Frames stepped until the source stops playing (or `limit`).
  int FramesUntilSilent(AudioSource& s, int limit = 100000) {
    int frames = 0;
    while (s.IsPlaying() && frames < limit) {
      engine.Step(kDt);
      ++frames;
    }
    return frames;
  }
  // Rounds up, because a clip that ends inside a frame still needs that whole frame: 0.51 s is
  // 30.6 frames, so 31.
  int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kDt)); }
  // What the mixer would output now, rendered on the test's thread (the null device's).
  float LevelNow() {
    // Two floats for each of the 256 frames rendered; the peak is taken over both channels.
    std::vector<float> out(2 * 256);
    audio->GetMixer().Render(out.data(), 256);
    float peak = 0;
    for (float x : out) peak = std::max(peak, std::abs(x));
    return peak;
  }

  Engine engine;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, PlayingEndsWhenTheClipsLengthHasPassed) {
  auto& s = MakeSource("coin");
  s.Play();
  EXPECT_TRUE(s.IsPlaying());  // at once, before the mixer has seen it
  const int frames = FramesUntilSilent(s);
  // One frame of tolerance covers the rounding of the clip's length to whole frames.
  EXPECT_NEAR(frames, FramesFor(Length("coin")), 1);
  EXPECT_EQ(s.VoiceCount(), 0);
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndItsTimeWraps) {
  auto& s = MakeSource("bomb_beep_loop", true);
  s.Play();
  // Three and a half lengths stop in the middle of a pass, so a time that did not wrap would be
  // far above the clip's length.
  engine.StepFrames(FramesFor(Length("bomb_beep_loop") * 3.5f), kDt);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_LT(s.PlaybackTime(), Length("bomb_beep_loop"));
  s.loop = false;  // takes effect at the end of the frame, on the clip already playing
  // At most one pass is left once looping is off; the two extra frames allow for the late change
  // and for rounding.
  EXPECT_LE(FramesUntilSilent(s), FramesFor(Length("bomb_beep_loop")) + 2);
}

// The count of voices tells the outcomes apart. After the second Play it would be 1 if the
// one-shots had been cut off and 4 if the old clip had kept running beside the new one. The clip
// loops, so it alone is left when the explosions have ended.
TEST_F(AudioSourceTest, OneShotOverlapsTheClipAndPlayRestartsOnlyTheClip) {
  auto& s = MakeSource("ambience_wind", true);
  s.Play();
  s.PlayOneShot({"explosion"});
  s.PlayOneShot({"explosion"}, 0.5f);
  engine.Step(kDt);
  EXPECT_EQ(s.VoiceCount(), 3);
  s.Play();
  engine.Step(kDt);
  EXPECT_EQ(s.VoiceCount(), 3);  // the clip replaced itself; the one-shots went on
  EXPECT_LT(s.PlaybackTime(), 2 * kDt);
  engine.StepFrames(FramesFor(Length("explosion")), kDt);
  EXPECT_EQ(s.VoiceCount(), 1);
  EXPECT_TRUE(s.IsPlaying());
}

// IsPlaying follows the source's clip alone, while VoiceCount includes the one-shots.
TEST_F(AudioSourceTest, OneShotsDoNotCountAsPlaying) {
  auto& s = MakeSource("");
  s.PlayOneShot({"coin"});
  EXPECT_FALSE(s.IsPlaying());
  engine.Step(kDt);
  EXPECT_EQ(s.VoiceCount(), 1);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndTheOneShots) {
  auto& s = MakeSource("music_menu", true);
  s.Play();
  s.PlayOneShot({"explosion"});
  engine.Step(kDt);
  s.Stop();
  // Play state changes at once, but the voices are counted only after the next frame.
  EXPECT_FALSE(s.IsPlaying());
  engine.Step(kDt);
  EXPECT_EQ(s.VoiceCount(), 0);
}

TEST_F(AudioSourceTest, MuteSilencesButTheClipStillEndsOnTime) {
  auto& s = MakeSource("coin");
  s.mute = true;
  s.Play();
  engine.Step(kDt);
  EXPECT_EQ(LevelNow(), 0.0f);
  EXPECT_GT(s.PlaybackTime(), 0.0f);
  // The 1 is the frame stepped before the count began.
  EXPECT_NEAR(FramesUntilSilent(s) + 1, FramesFor(Length("coin")), 1);
}

TEST_F(AudioSourceTest, FieldChangesReachSoundsAlreadyPlaying) {
  auto& s = MakeSource("music_gameplay", true);
  s.Play();
  s.PlayOneShot({"explosion"});
  engine.Step(kDt);
  EXPECT_GT(LevelNow(), 0.1f);
  s.volume = 0;
  engine.Step(kDt);
  EXPECT_EQ(LevelNow(), 0.0f);
  // Volume goes back to full first, so that the silence checked next can only come from mute.
  s.volume = 1;
  s.mute = true;
  engine.Step(kDt);
  EXPECT_EQ(LevelNow(), 0.0f);
  // Silent voices are kept and not dropped, so the sounds can be heard again when the setting
  // changes back.
  EXPECT_EQ(s.VoiceCount(), 2);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndTheOneShots) {
  auto& s = MakeSource("coin");
  s.Play();
  s.PlayOneShot({"coin"});
  engine.StepFrames(5, kDt);
  s.Pause();
  EXPECT_FALSE(s.IsPlaying());
  const float held = s.PlaybackTime();
  engine.StepFrames(100, kDt);
  EXPECT_EQ(s.PlaybackTime(), held);
  EXPECT_EQ(s.VoiceCount(), 2);
  s.UnPause();
  EXPECT_TRUE(s.IsPlaying());
  // The 5 frames played before the pause are added back; the 100 paused ones must not have used up
  // any of the clip.
  EXPECT_NEAR(FramesUntilSilent(s) + 5, FramesFor(Length("coin")), 1);
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipLasts) {
  auto& s = MakeSource("coin");
  s.pitch = 2;
  s.Play();
  EXPECT_NEAR(FramesUntilSilent(s), FramesFor(Length("coin") / 2), 1);
}

TEST_F(AudioSourceTest, SoundsRunInRealTimeWhenTheGameClockStops) {
  auto& s = MakeSource("coin");
  // A time scale of 0 stops game time, yet the clip must end after its usual number of frames.
  engine.GetTime().SetTimeScale(0);
  s.Play();
  EXPECT_NEAR(FramesUntilSilent(s), FramesFor(Length("coin")), 1);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySource) {
  auto& s = MakeSource("coin");
  s.Play();
  audio->SetListenerPaused(true);
  engine.StepFrames(200, kDt);
  // Unlike Pause on a source, a listener pause leaves IsPlaying true, and the clip still has its
  // whole length to play afterwards.
  EXPECT_TRUE(s.IsPlaying());
  audio->SetListenerPaused(false);
  EXPECT_NEAR(FramesUntilSilent(s), FramesFor(Length("coin")), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeEnabledAndDisablingStops) {
  SceneObject& o = engine.CreateObject("Radio");
  // The object is inactive while the clip is set, so that activating it finds the clip in place.
  // playOnAwake is left at its default, which this test relies on being on.
  o.SetActive(false);
  auto& s = o.AddComponent<AudioSource>();
  s.clip = {"music_menu"};
  o.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  s.PlayOneShot({"click"});
  engine.Step(kDt);
  o.SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  engine.Step(kDt);
  EXPECT_EQ(s.VoiceCount(), 0);
  o.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
}

// A refusal is logged with the object's name but is not an error, unlike an unknown clip.
TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlay) {
  auto& s = MakeSource("coin");
  s.SetEnabled(false);
  LogCapture log;
  s.Play();
  s.PlayOneShot({"coin"});
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(log.Contains("Speaker"));
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(AudioSourceTest, UnknownClipIsAnErrorNamingSourceAndClip) {
  auto& s = MakeSource("no_such_clip");
  LogCapture log;
  s.Play();
  s.PlayOneShot({"also_missing"});
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(log.ContainsError("'Speaker': no clip named 'no_such_clip'"));
  EXPECT_TRUE(log.ContainsError("also_missing"));
}

TEST_F(AudioSourceTest, AnEmptyClipPlaysNothingQuietly) {
  auto& s = MakeSource("");
  LogCapture log;
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(AudioSourceTest, SoundSwitchMutesEverySourceCreatedSoFar) {
  auto& a = MakeSource("music_menu", true);
  SceneObject& hidden = engine.CreateObject("Hidden");
  auto& b = hidden.AddComponent<AudioSource>();
  hidden.SetActive(false);  // created, then deactivated: still one of the scene's sources
  a.Play();
  // This writes the mute field of each source that exists now, including the one on an inactive
  // object. It is no lasting state of the system, so a source made later starts unmuted.
  audio->SetMuteOfAllSources(true);
  EXPECT_TRUE(a.mute);
  EXPECT_TRUE(b.mute);
  engine.Step(kDt);
  EXPECT_EQ(LevelNow(), 0.0f);
  auto& later = MakeSource("coin");
  EXPECT_FALSE(later.mute);  // keeps its own setting
  audio->SetMuteOfAllSources(false);
  engine.Step(kDt);
  // The music went on while it was muted, so it is heard again without another Play.
  EXPECT_GT(LevelNow(), 0.0f);
}

TEST_F(AudioSourceTest, StopAllSourcesSilencesTheScene) {
  auto& a = MakeSource("music_menu", true);
  auto& b = MakeSource("ambience_wind", true);
  a.Play();
  b.Play();
  b.PlayOneShot({"explosion"});
  audio->StopAllSources();
  engine.Step(kDt);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_EQ(audio->GetMixer().ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, DestroyingASourceEndsItsSounds) {
  auto& s = MakeSource("music_menu", true);
  s.Play();
  engine.Step(kDt);
  engine.Destroy(s.Object());
  // From here on s may refer to a destroyed component, so the checks ask the mixer and the system
  // instead.
  engine.Step(kDt);
  engine.Step(kDt);
  EXPECT_EQ(audio->GetMixer().ActiveVoices(), 0);
  EXPECT_TRUE(audio->Sources().empty());
}

TEST_F(AudioSourceTest, ContentCanCallPlayOneShotByName) {
  auto& s = MakeSource("");
  // Content passes the clip as plain text, which Invoke has to turn into the argument that
  // PlayOneShot takes.
  EXPECT_TRUE(s.Invoke("PlayOneShot", Value(std::string("click"))));
  engine.Step(kDt);
  EXPECT_EQ(s.VoiceCount(), 1);
}

TEST_F(AudioSourceTest, OutOfRangeSettingsAreLoggedAndClamped) {
  SceneObject& o = engine.CreateObject("Loud");
  // Kept inactive until all the fields are set, so that the bad values are met on activation, when
  // the log is already being captured. Volume 4 is then used as 1 and pitch -1 as 0.
  o.SetActive(false);
  auto& s = o.AddComponent<AudioSource>();
  s.clip = {"music_menu"};
  s.loop = true;
  s.volume = 4;
  s.pitch = -1;
  LogCapture log;
  o.SetActive(true);
  EXPECT_TRUE(log.ContainsError("'Loud': volume 4 is outside [0, 1]"));
  EXPECT_TRUE(log.ContainsError("'Loud': pitch -1 is outside [0, 3]"));
  engine.StepFrames(10, kDt);
  EXPECT_EQ(s.PlaybackTime(), 0.0f);  // pitch 0: held
  EXPECT_LE(LevelNow(), 1.0f);
}

// Has an engine of its own because the fixture would add an audio system. The last step checks
// that a frame also passes without one.
TEST(AudioSourceWithoutSystem, DoesNothing) {
  Engine engine;
  engine.RegisterScene({"Test", 0, [](Scene&) { return true; }});
  ASSERT_TRUE(engine.LoadSceneNow("Test"));
  auto& s = engine.CreateObject("Speaker").AddComponent<AudioSource>();
  s.clip = {"coin"};
  s.Play();
  s.PlayOneShot({"coin"});
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.VoiceCount(), 0);
  engine.Step(kDt);
}

}  // namespace
}  // namespace trifront
