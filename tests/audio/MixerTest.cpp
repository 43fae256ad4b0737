// The mixer run offline: render into a buffer and look at the levels.
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace trifront {
namespace {

// Every sample has the same level, so the expected output is a plain product that doesn't depend
// on which frame is read.
AudioClip Constant(uint32_t frames, float level) {
  AudioClip c;
  c.name = "constant";
  c.samples.assign(frames, level);
  return c;
}

// Each test gets a fresh mixer and a fresh `half` of 1000 frames at 0.5. Two such voices at full
// volume already reach full scale, so tests that add up more of them must lower the level or
// expect clamping.
class MixerTest : public ::testing::Test {
 protected:
  // Renders `frames` and returns the left channel (the right is checked to match).
  std::vector<float> Render(int frames) {
    // The buffer starts at 99, so a frame the mixer left unwritten shows up as a huge level and
    // can't pass for silence.
    std::vector<float> stereo(2 * static_cast<size_t>(frames), 99.0f);
    mixer.Render(stereo.data(), frames);
    std::vector<float> left(frames);
    for (int i = 0; i < frames; ++i) {
      EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
      left[i] = stereo[2 * i];
    }
    return left;
  }
  static float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
  }
  PlayId PlayOn(SourceId source, const AudioClip& clip, VoiceParams p = {}, float scale = 1, bool loop = false,
                bool oneShot = false) {
    return mixer.Play(source, clip, p, scale, loop, oneShot);
  }

  Mixer mixer;
  AudioClip half = Constant(1000, 0.5f);
};

TEST_F(MixerTest, NothingPlayingRendersSilence) {
  auto out = Render(256);
  EXPECT_EQ(Peak(out), 0.0f);
}

TEST_F(MixerTest, LevelIsClipTimesVolumeTimesScaleTimesListener) {
  struct Case {
    float volume, scale, listener, expected;
  };
  // The factors multiply with the clip's 0.5: the third case gives 0.5 × 0.8 × 0.5 = 0.2, and a
  // scale of 0 gives silence.
  for (const Case& c : {Case{1, 1, 1, 0.5f}, Case{0.5f, 1, 1, 0.25f}, Case{0.8f, 0.5f, 1, 0.2f},
                        Case{1, 1, 0.5f, 0.25f}, Case{0.5f, 0, 1, 0}}) {
    // A mixer per case keeps the previous voice, with 900 of its frames still to play, out of the
    // sum.
    Mixer m;
    m.SetListener(c.listener, false);
    m.Play(1, half, {c.volume, 1, false, false}, c.scale, false, true);
    std::vector<float> out(2 * 100);
    m.Render(out.data(), 100);
    EXPECT_FLOAT_EQ(out[0], c.expected) << "volume " << c.volume << " scale " << c.scale << " listener " << c.listener;
    // Index 198 is the left sample of frame 99, the last one rendered, so the level must hold to
    // the end of the block.
    EXPECT_FLOAT_EQ(out[198], c.expected);
  }
}

TEST_F(MixerTest, OneShotOverlapsTheClipOfItsSource) {
  AudioClip quarter = Constant(300, 0.25f);
  const PlayId clip = PlayOn(1, half, {}, 1, true);
  const PlayId shot = PlayOn(1, quarter, {}, 1, false, true);
  auto out = Render(500);
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  EXPECT_FLOAT_EQ(out[299], 0.75f);
  EXPECT_FLOAT_EQ(out[300], 0.5f);  // the one-shot is over, the clip goes on
  EXPECT_TRUE(mixer.IsActive(clip));
  EXPECT_FALSE(mixer.IsActive(shot));
}

TEST_F(MixerTest, SoundEndsAfterItsLength) {
  const PlayId p = PlayOn(1, half);
  // The render runs 200 frames past the clip: frame 999 is its last sample and frame 1000 must be
  // silent.
  auto out = Render(1200);
  EXPECT_FLOAT_EQ(out[999], 0.5f);
  EXPECT_EQ(out[1000], 0.0f);
  EXPECT_FALSE(mixer.IsActive(p));
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(MixerTest, MuteSilencesButTimeGoesOn) {
  // The parameters are volume, pitch, mute and pause, in that order. The 600 muted frames still
  // use up the clip, which leaves 400 to be heard after unmuting.
  const PlayId p = PlayOn(1, half, {1, 1, true, false});
  EXPECT_EQ(Peak(Render(600)), 0.0f);
  EXPECT_TRUE(mixer.IsActive(p));
  EXPECT_NEAR(mixer.PlaybackSeconds(p), 600.0f / kAudioSampleRate, 1e-6);
  mixer.SetSource(1, {1, 1, false, false});
  auto out = Render(600);
  EXPECT_FLOAT_EQ(out[0], 0.5f);    // resumes mid-sound
  EXPECT_FLOAT_EQ(out[399], 0.5f);
  EXPECT_EQ(out[400], 0.0f);        // and ends where it would have unmuted
  EXPECT_FALSE(mixer.IsActive(p));
}

TEST_F(MixerTest, SourceSettingsReachEveryVoiceOfThatSourceOnly) {
  PlayOn(1, half, {}, 1, true);
  PlayOn(1, half, {}, 0.5f, true, true);
  PlayOn(2, half, {}, 1, true);
  // The new volume replaces the one given to Play, while each voice keeps its own scale. The sum
  // of 0.875 stays below the clamp, so no error is hidden by it.
  mixer.SetSource(1, {0.5f, 1, false, false});
  // source 1: 0.5 × 0.5 + 0.5 × 0.5 × 0.5; source 2 untouched: 0.5
  EXPECT_FLOAT_EQ(Render(10)[0], 0.25f + 0.125f + 0.5f);
  mixer.SetSource(2, {1, 1, true, false});
  EXPECT_FLOAT_EQ(Render(10)[0], 0.375f);
}

TEST_F(MixerTest, PauseHoldsPosition) {
  const PlayId p = PlayOn(1, half);
  Render(400);
  mixer.SetSource(1, {1, 1, false, true});
  // Five times the clip's length passes while paused, so a position that crept on would end the
  // sound. With 400 frames played before, 600 remain, and the last is at index 599.
  EXPECT_EQ(Peak(Render(5000)), 0.0f);
  EXPECT_TRUE(mixer.IsActive(p));
  EXPECT_NEAR(mixer.PlaybackSeconds(p), 400.0f / kAudioSampleRate, 1e-6);
  mixer.SetSource(1, {1, 1, false, false});
  auto out = Render(1000);
  EXPECT_FLOAT_EQ(out[599], 0.5f);
  EXPECT_EQ(out[600], 0.0f);
}

TEST_F(MixerTest, ListenerPauseHoldsEverythingAndListenerVolumeScales) {
  const PlayId p = PlayOn(1, half);
  // The pause comes before the first render, so the whole clip is still to come afterwards: 1000
  // frames at 0.5 × 0.5 = 0.25.
  mixer.SetListener(1, true);
  EXPECT_EQ(Peak(Render(2000)), 0.0f);
  EXPECT_TRUE(mixer.IsActive(p));
  mixer.SetListener(0.5f, false);
  auto out = Render(1200);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_EQ(out[1000], 0.0f);
}

TEST_F(MixerTest, LoopWrapsUntilLoopingIsTurnedOff) {
  AudioClip shortClip = Constant(100, 0.5f);
  const PlayId p = PlayOn(1, shortClip, {}, 1, true);
  auto out = Render(1050);
  // 1050 frames are ten passes of 100 and half of another, so counting every sample catches a gap
  // at any seam. The position is then 50, which leaves 50 frames once looping is off.
  EXPECT_EQ(std::count(out.begin(), out.end(), 0.5f), 1050);
  mixer.SetLoop(p, false);
  out = Render(100);
  EXPECT_FLOAT_EQ(out[49], 0.5f);  // finishes the pass it is in
  EXPECT_EQ(out[50], 0.0f);
  EXPECT_FALSE(mixer.IsActive(p));
}

TEST_F(MixerTest, PitchChangesSpeedWithLinearInterpolation) {
  AudioClip ramp;
  for (int i = 0; i < 100; ++i) ramp.samples.push_back(static_cast<float>(i) / 100.0f);
  // At pitch 0.5, output frame 1 reads position 0.5, between 0.00 and 0.01, and frame 2 reads
  // position 1 exactly.
  PlayOn(1, ramp, {1, 0.5f, false, false});
  auto out = Render(4);
  EXPECT_FLOAT_EQ(out[1], 0.005f);  // halfway between the first two samples
  EXPECT_FLOAT_EQ(out[2], 0.01f);

  Mixer fast;
  const PlayId p = fast.Play(1, half, {1, 2, false, false}, 1, false, false);
  std::vector<float> buffer(2 * 600);
  fast.Render(buffer.data(), 600);
  EXPECT_FLOAT_EQ(buffer[2 * 499], 0.5f);
  EXPECT_EQ(buffer[2 * 500], 0.0f);  // 1000 frames at double speed
  EXPECT_FALSE(fast.IsActive(p));
}

TEST_F(MixerTest, PitchZeroHoldsTheSound) {
  const PlayId p = PlayOn(1, half, {1, 0, false, false});
  // Advance moves time on without an output buffer. A hundred times the clip's length must not
  // move a sound whose speed is zero.
  mixer.Advance(100000);
  EXPECT_TRUE(mixer.IsActive(p));
  EXPECT_EQ(mixer.PlaybackSeconds(p), 0.0f);
}

TEST_F(MixerTest, StopEndsOnePlayAndStopSourceEndsEveryPlayOfThatSource) {
  // All three loop, so none can end by itself and only the stop calls explain an inactive id.
  const PlayId a = PlayOn(1, half, {}, 1, true);
  const PlayId b = PlayOn(1, half, {}, 1, true, true);
  const PlayId c = PlayOn(2, half, {}, 1, true);
  mixer.Stop(a);
  Render(10);
  EXPECT_FALSE(mixer.IsActive(a));
  EXPECT_TRUE(mixer.IsActive(b));
  mixer.StopSource(1);
  EXPECT_FLOAT_EQ(Render(10)[0], 0.5f);
  EXPECT_FALSE(mixer.IsActive(b));
  EXPECT_TRUE(mixer.IsActive(c));
  EXPECT_EQ(mixer.ActiveVoices(1), 0);
  EXPECT_EQ(mixer.ActiveVoices(2), 1);
}

TEST_F(MixerTest, APlayIsActiveWhileStillQueued) {
  const PlayId p = PlayOn(1, half);
  EXPECT_TRUE(mixer.IsActive(p));
  EXPECT_EQ(mixer.ActiveVoices(), 0);  // counts only what has been mixed
  // Zero is the id Play returns when it refuses a sound, so it never counts as active.
  EXPECT_FALSE(mixer.IsActive(0));
}

TEST_F(MixerTest, OutputIsClampedToFullScale) {
  // Four voices at 0.5 add up to 2.0, twice full scale.
  for (int i = 0; i < 4; ++i) PlayOn(1, half, {}, 1, true);
  auto out = Render(10);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST_F(MixerTest, EmptyClipIsRefused) {
  AudioClip empty;
  EXPECT_EQ(PlayOn(1, empty), 0u);
}

// Voice limit ------------------------------------------------------------------------------

TEST_F(MixerTest, ThirtyTwoVoicesPlayTogether) {
  AudioClip tiny = Constant(1000, 0.01f);
  for (int i = 0; i < Mixer::kVoiceCount; ++i) PlayOn(1, tiny, {}, 1, true);
  // 32 × 0.01 = 0.32, far below the clamp, so one missing voice would show as 0.31. The tolerance
  // allows for rounding in the sum.
  EXPECT_NEAR(Render(10)[0], 0.32f, 1e-5);
  EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoiceCount);
  EXPECT_EQ(mixer.StolenVoices(), 0u);
}

TEST_F(MixerTest, WhenVoicesRunOutTheOldestOneShotGoesFirstThenClipsThenLoops) {
  // 10 loops, 11 clips and 11 one-shots fill the 32 voices exactly. Loops are started first, so
  // going by age alone would take them first and fail the test.
  std::vector<PlayId> loops, clips, shots;
  for (int i = 0; i < 10; ++i) loops.push_back(PlayOn(1, half, {}, 1, true));
  for (int i = 0; i < 11; ++i) clips.push_back(PlayOn(1, half, {}, 1, false));
  for (int i = 0; i < 11; ++i) shots.push_back(PlayOn(1, half, {}, 1, false, true));
  // One frame is enough for the queued plays to take their voices, and far too short for any of
  // them to end by itself.
  Render(1);
  ASSERT_EQ(mixer.ActiveVoices(), 32);

  const PlayId newest = PlayOn(2, half);
  Render(1);
  EXPECT_FALSE(mixer.IsActive(shots[0]));
  EXPECT_TRUE(mixer.IsActive(shots[1]));
  EXPECT_TRUE(mixer.IsActive(newest));

  // Ten more one-shots' worth of new sounds use up the one-shots; the next takes a clip.
  for (int i = 0; i < 10; ++i) PlayOn(2, half);
  Render(1);
  for (PlayId s : shots) EXPECT_FALSE(mixer.IsActive(s));
  EXPECT_TRUE(mixer.IsActive(clips[0]));
  PlayOn(2, half, {}, 1, true);
  Render(1);
  EXPECT_FALSE(mixer.IsActive(clips[0]));
  for (PlayId l : loops) EXPECT_TRUE(mixer.IsActive(l));
  // One steal for `newest`, ten for the sounds that used up the one-shots and one for the loop
  // that took clips[0]: 12.
  EXPECT_EQ(mixer.StolenVoices(), 12u);
  EXPECT_EQ(mixer.ActiveVoices(), 32);
}

// Soldiers firing by the dozen must never cut off the player's own sounds.
TEST_F(MixerTest, ASoundNeverTakesTheVoiceOfOneThatMattersMore) {
  VoiceParams player, soldier;
  // A lower number matters more. The player's shots are the oldest one-shots, so without priority
  // they would be the first to go.
  player.priority = 0;
  soldier.priority = 128;
  std::vector<PlayId> own;
  for (int i = 0; i < 4; ++i) own.push_back(PlayOn(1, half, player, 1, false, true));  // the oldest
  for (int i = 0; i < 28; ++i) PlayOn(2, half, soldier, 1, false, true);
  Render(1);
  ASSERT_EQ(mixer.ActiveVoices(), 32);
  std::vector<PlayId> shots;
  for (int i = 0; i < 40; ++i) shots.push_back(PlayOn(2, half, soldier, 1, false, true));
  Render(1);
  for (PlayId p : own) EXPECT_TRUE(mixer.IsActive(p));
  EXPECT_TRUE(mixer.IsActive(shots.back())) << "soldiers take each other's voices";
  EXPECT_EQ(mixer.ActiveVoices(2), 28);

  // The player's new sounds take the soldiers' voices; once every voice is the player's, a
  // soldier's shot is not played.
  for (int i = 0; i < 28; ++i) own.push_back(PlayOn(1, half, player, 1, false, true));
  Render(1);
  EXPECT_EQ(mixer.ActiveVoices(1), 32);
  const PlayId late = PlayOn(2, half, soldier, 1, false, true);
  Render(1);
  EXPECT_FALSE(mixer.IsActive(late));
  // The count covers the whole test, so the 40 soldier shots earlier were all given voices at the
  // cost of other soldiers.
  EXPECT_EQ(mixer.RefusedPlays(), 1u);
  for (PlayId p : own) EXPECT_TRUE(mixer.IsActive(p));
}

TEST_F(MixerTest, AFullQueueRefusesAndCounts) {
  size_t accepted = 0;
  // Each play that gets a nonzero id adds 1. Nothing is rendered in the loop, so the queue can't
  // empty and the last five must fail.
  for (size_t i = 0; i < Mixer::kQueueCapacity + 5; ++i) accepted += PlayOn(1, half) != 0;
  EXPECT_EQ(accepted, Mixer::kQueueCapacity);
  EXPECT_EQ(mixer.DroppedCommands(), 5u);
  Render(1);  // drains: everything queued was taken, in order, the newest voices winning
  EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoiceCount);
  // Ids count up from 1 in a new mixer, so the last accepted play has the capacity as its id. An
  // earlier Play in this test would shift that.
  EXPECT_TRUE(mixer.IsActive(static_cast<PlayId>(Mixer::kQueueCapacity)));
  EXPECT_NE(PlayOn(1, half), 0u);
}

}  // namespace
}  // namespace trifront
