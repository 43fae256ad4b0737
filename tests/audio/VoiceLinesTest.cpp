#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SpeechSynth.h"
#include "platform/audio/VoiceLines.h"
#include "platform/audio/VoiceMaker.h"
#include "platform/engine/AssetCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace trifront {
namespace {

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

TEST(VoiceLines, EachLineHasWordsAStandInAndACaption) {
  ASSERT_FALSE(VoiceLines().empty());
  for (const VoiceLine& line : VoiceLines()) {
    EXPECT_NE(std::string_view(line.text), "") << line.clip;
    EXPECT_EQ(ClipLibrary::Caption(line.clip), line.text);
    EXPECT_TRUE(ClipLibrary::Has(line.clip)) << line.clip;
    EXPECT_TRUE(AssetCatalog::Global().Has(AssetKind::Clip, line.clip)) << line.clip;
    // Until spoken, the name plays the synthesized stand-in.
    EXPECT_FALSE(ClipLibrary::IsSpoken(line.clip));
    // Find returns pointers, so equality means that both names lead to the very same clip, not to
    // a copy.
    EXPECT_EQ(ClipLibrary::Find(line.clip), ClipLibrary::Find(line.fallback)) << line.clip;
  }
  EXPECT_EQ(ClipLibrary::Caption("vo_radio_1"), "");
  EXPECT_EQ(FindVoiceLine("gun_pistol"), nullptr);
}

TEST(VoiceLines, TheSynthesizerSpeaksWordsOfAPlausibleLength) {
  auto short_ = SpeechSynth::Speak("Go!", 50);
  auto long_ = SpeechSynth::Speak("Clear the area. Watch your corners.", 50);
  // Speak can return nothing, so both results are checked before they are dereferenced below.
  ASSERT_TRUE(short_ && long_) << "the speech synthesizer and its English voice are installed with the game";
  for (float x : *long_) ASSERT_TRUE(std::isfinite(x));
  const float seconds = static_cast<float>(long_->size()) / kAudioSampleRate;
  EXPECT_GT(seconds, 1.0f);
  EXPECT_LT(seconds, 6.0f);
  EXPECT_LT(short_->size(), long_->size());
  EXPECT_GT(Peak(*long_), 0.05f);
  EXPECT_FALSE(SpeechSynth::Speak("", 50));
}

TEST(VoiceLines, TheMakerReplacesEveryStandInWithSpokenWordsOnce) {
  // Taken before the maker runs, so that the pointer can be compared after the name has moved on
  // to spoken words.
  const AudioClip* standIn = ClipLibrary::Find("vo_kill_1");
  {
    VoiceMaker maker;
    // Wait has to come before the end of the block, because a maker destroyed early leaves lines
    // unspoken.
    maker.Wait();
    EXPECT_TRUE(maker.Done());
  }
  for (const VoiceLine& line : VoiceLines()) {
    ASSERT_TRUE(ClipLibrary::IsSpoken(line.clip)) << line.clip;
    const AudioClip* spoken = ClipLibrary::Find(line.clip);
    ASSERT_NE(spoken, ClipLibrary::Find(line.fallback)) << line.clip;
    EXPECT_EQ(spoken->name, line.clip);
    // Spoken lines are brought to a common peak of 0.8, however loud the synthesizer made them.
    EXPECT_NEAR(Peak(spoken->samples), 0.8f, 1e-4) << line.clip;
  }
  // The stand-in a source may still be playing stays valid, and the first words stay.
  EXPECT_EQ(standIn, ClipLibrary::Find("vo_radio_1"));
  const AudioClip* spoken = ClipLibrary::Find("vo_kill_1");
  // A second publish for a name is refused and leaves the pointer unchanged. A name that is no
  // voice line is refused too.
  EXPECT_FALSE(ClipLibrary::PublishSpoken("vo_kill_1", {0.5f, -0.5f}));
  EXPECT_EQ(ClipLibrary::Find("vo_kill_1"), spoken);
  EXPECT_FALSE(ClipLibrary::PublishSpoken("gun_pistol", {0.5f}));
}

TEST(VoiceLines, AMakerStoppedEarlyJoinsAndLeavesEveryNamePlayable) {
  { VoiceMaker maker; }  // destroyed at once: stops after the line in hand
  for (const VoiceLine& line : VoiceLines()) EXPECT_NE(ClipLibrary::Find(line.clip), nullptr) << line.clip;
}

}  // namespace
}  // namespace trifront
