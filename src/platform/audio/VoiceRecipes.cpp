/*
 * Builds speech-like clips without recordings: each table entry pairs a clip name with a function
 * that renders its samples when called. Those functions hand a list of syllables to Speak, which
 * writes them end to end into one buffer, and the radio lines pass the result through Radio. The
 * looping breath skips Speak and mixes two noise sweeps instead. Seeds are fixed in the table, so
 * a clip's noise does not depend on which clips were rendered before it.
 */
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthShapes.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace trifront {

namespace {
using namespace synth;

// Speech-like sounds: a buzzing source (the vocal folds) through three resonances (the
// formants of a vowel). No words, but the ear hears a voice.
struct Vowel {
  float f1, f2, f3;  // Hz
};
constexpr Vowel kA{800, 1200, 2500}, kE{500, 1900, 2500}, kI{300, 2300, 3000}, kO{500, 900, 2400}, kU{350, 800, 2300};

struct Syllable {
  Vowel vowel;
  float seconds;
  float fromHz, toHz;  // pitch of the voice over the syllable
};

// The oscillators and filters live outside the syllable loop, so their state carries over from one
// syllable to the next instead of restarting at each join.
std::vector<float> Speak(std::initializer_list<Syllable> syllables, float breathiness, uint32_t seed) {
  // A tenth of a second is left silent after the last syllable: vo_blip_1 lasts 0.1 + 0.16 + 0.16
  // + 0.22 = 0.64 s.
  float total = 0.1f;
  for (const auto& s : syllables) total += s.seconds;
  auto out = Silence(total);
  Noise noise(seed);
  Phase folds, vibrato;
  BandPass f1(500, 6), f2(1500, 8), f3(2500, 10);
  size_t at = 0;
  for (const auto& s : syllables) {
    f1.Set(s.vowel.f1, 6);
    f2.Set(s.vowel.f2, 8);
    f3.Set(s.vowel.f3, 10);
    const size_t n = FramesOf(s.seconds);
    // The second test keeps rounded syllable lengths from running past the buffer.
    for (size_t i = 0; i < n && at + i < out.size(); ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n);
      const float t = SecondsAt(i);
      // Pitch glides linearly with a slight 5.5 Hz wobble: 420 to 240 Hz passes 330 Hz halfway.
      const float hz = (s.fromHz + (s.toHz - s.fromHz) * u) * (1.0f + 0.02f * vibrato.Sine(5.5f));
      const float source = folds.Saw(hz) + breathiness * noise.Next();
      const float voiced = f1(source) + 0.6f * f2(source) + 0.3f * f3(source);
      // Each syllable falls to zero over its last 0.04 s, so a 0.16 s one is at half level at 0.14
      // s.
      const float envelope = Rise(t, 0.02f) * std::min(1.0f, (s.seconds - t) / 0.04f);
      out[at + i] = voiced * envelope;
    }
    at += n;
  }
  FadeOut(out, 0.02f);
  return out;
}

constexpr std::array kVoiceRecipes{
    ClipRecipe{"vo_blip_1", 0.7f, false, [] { return Speak({{kO, 0.16f, 130, 120}, {kO, 0.16f, 135, 125}, {kO, 0.22f, 140, 110}}, 0.1f, 200); }},
    ClipRecipe{"vo_blip_2", 0.7f, false, [] { return Speak({{kE, 0.14f, 120, 130}, {kA, 0.25f, 140, 100}}, 0.1f, 201); }},
    ClipRecipe{"vo_blip_3", 0.7f, false, [] { return Speak({{kU, 0.12f, 110, 115}, {kA, 0.14f, 125, 120}, {kI, 0.2f, 130, 105}}, 0.1f, 202); }},
    ClipRecipe{"vo_blip_4", 0.7f, false, [] { return Speak({{kA, 0.18f, 150, 140}, {kO, 0.3f, 140, 90}}, 0.15f, 203); }},
    ClipRecipe{"vo_radio_1", 0.7f, false, [] { return Radio(Speak({{kO, 0.15f, 140, 130}, {kE, 0.15f, 135, 120}, {kA, 0.25f, 130, 105}}, 0.1f, 204), 205); }},
    ClipRecipe{"vo_radio_2", 0.7f, false, [] { return Radio(Speak({{kI, 0.12f, 150, 145}, {kO, 0.3f, 145, 100}}, 0.1f, 206), 207); }},
    ClipRecipe{"vo_radio_3", 0.7f, false, [] { return Radio(Speak({{kA, 0.2f, 120, 125}, {kU, 0.12f, 125, 120}, {kE, 0.25f, 120, 95}}, 0.1f, 208), 209); }},
    ClipRecipe{"scream_1", 0.8f, false, [] { return Speak({{kA, 0.65f, 420, 240}}, 0.35f, 210); }},
    ClipRecipe{"scream_2", 0.8f, false, [] { return Speak({{kA, 0.15f, 300, 380}, {kO, 0.45f, 380, 200}}, 0.4f, 211); }},
    ClipRecipe{"scream_3", 0.8f, false, [] { return Speak({{kE, 0.5f, 360, 180}}, 0.45f, 212); }},
    ClipRecipe{"grunt_1", 0.7f, false, [] { return Speak({{kU, 0.18f, 140, 95}}, 0.5f, 213); }},
    ClipRecipe{"grunt_2", 0.7f, false, [] { return Speak({{kA, 0.15f, 160, 110}}, 0.5f, 214); }},
    ClipRecipe{"breath", 0.4f, true, [] {
      // In and out once a second and a half: made to loop.
      auto out = Silence(1.5f);
      MixInto(out, Sweep(900, 1300, 1.0f, 0.6f, 215), 0.6f, 0.05f);
      // The first sweep ends at 0.65 s and this one runs from 0.75 to 1.45 s, so the loop point
      // falls in silence.
      MixInto(out, Sweep(1100, 700, 1.0f, 0.7f, 216), 0.8f, 0.75f);
      return out;
    }},
};
}  // namespace

std::span<const ClipRecipe> VoiceRecipes() { return kVoiceRecipes; }

}  // namespace trifront
