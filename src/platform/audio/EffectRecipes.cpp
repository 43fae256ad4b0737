/*
 * Builds the effect clips as mono sample buffers, layering sounds at a level and a start time in
 * seconds. The table at the end pairs each name with a function, so nothing is synthesized until
 * ClipLibrary calls make. ClipLibrary then scales the finished buffer to the entry's peak, so
 * levels inside a recipe set the balance between its layers, and their sum may pass 1. Noise seeds
 * are constants, and no clock enters a recipe here.
 */
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthShapes.h"

#include <array>
#include <cmath>

namespace trifront {

namespace {
using namespace synth;

// A blast: noise whose brightness falls as it dies, a sub-bass push, and debris crackling.
std::vector<float> Explosion(float seconds, float size, uint32_t seed) {
  auto out = Silence(seconds);
  Noise noise(seed), debris(seed + 1);
  LowPass rumble1(4000), rumble2(4000);
  Phase sub;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    // The filters are retuned once per 64 samples. Index 0 counts, so the 4000 Hz they were built
    // with is replaced before the first sample.
    if (i % 64 == 0) {
      // As the decay dies out, the cutoff settles at 250 Hz. A size of 0.5 halves the decay time
      // from 0.15 to 0.075, so a small blast darkens sooner.
      const float cutoff = 250.0f + 4000.0f * Decay(t, 0.15f * size);
      rumble1.SetCutoff(cutoff);
      rumble2.SetCutoff(cutoff);
    }
    const float body = rumble2(rumble1(noise.Next())) * 2.5f * Rise(t, 0.004f) * Decay(t, 0.45f * size);
    const float push = sub.Sine(35.0f + 40.0f * Decay(t, 0.1f)) * Decay(t, 0.3f * size);
    const float d = debris.Next();
    // Only noise samples beyond 0.9985 in size pass, which leaves scattered clicks instead of a
    // hiss.
    const float crackle = (std::abs(d) > 0.9985f ? d : 0.0f) * 0.6f * Rise(t, 0.1f) * Decay(t, 0.5f * size);
    out[i] = body + push + crackle;
  }
  FadeOut(out, 0.1f);
  return out;
}

// The clack sits at three times the thud's cutoff, 2100 Hz for 700, and takes seed + 100 so that
// its noise is not the thud's. The four footstep clips vary both arguments.
std::vector<float> Footstep(uint32_t seed, float cutoffHz) {
  auto out = Thud(cutoffHz, 0.03f, 0.18f, seed);
  MixInto(out, Clack(cutoffHz * 3.0f, 0.008f, 0.03f, seed + 100), 0.15f, 0);
  return out;
}

std::vector<float> Hit(float thumpHz, uint32_t seed) {
  auto out = Thud(1500, 0.025f, 0.2f, seed);
  // For "hit", 110 gives 110 * 1.8 = 198 Hz, falling to 110.
  MixInto(out, Glide(Wave::Sine, thumpHz * 1.8f, thumpHz, 0.2f, 0.04f), 0.8f, 0);
  return out;
}

// Beeps at a steady rate, made to loop: one beep per period.
std::vector<float> BeepLoop(float hz, float beep, float period) {
  // The clip is exactly one period long, so the silence after the beep is part of it: a beep of
  // 0.08 in a period of 0.5 leaves 0.42 quiet and sounds twice a second when looped.
  auto out = Silence(period);
  MixInto(out, Tone(Wave::Square, hz, beep, 0.003f, beep), 0.5f, 0);
  return out;
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// ClipRecipe. Names must be unique across all families and voice lines.
constexpr std::array kEffectRecipes{
    ClipRecipe{"explosion", 0.95f, false, [] { return Explosion(2.8f, 1.0f, 100); }},
    ClipRecipe{"explosion_small", 0.9f, false, [] { return Explosion(1.4f, 0.5f, 101); }},
    ClipRecipe{"hit", 0.8f, false, [] { return Hit(110, 102); }},
    ClipRecipe{"hit_body", 0.8f, false, [] { return Hit(90, 103); }},
    ClipRecipe{"hit_metal", 0.7f, false, [] {
      auto out = Bell(1800, 0.4f, 0.12f);
      MixInto(out, Clack(3500, 0.01f, 0.05f, 104), 0.6f, 0);
      return out;
    }},
    ClipRecipe{"headshot", 0.85f, false, [] {
      auto out = Silence(0.7f);
      MixInto(out, Hit(120, 105), 0.8f, 0);
      MixInto(out, Bell(1320, 0.6f, 0.25f), 0.5f, 0.03f);
      return out;
    }},
    ClipRecipe{"footstep_1", 0.5f, false, [] { return Footstep(110, 700); }},
    ClipRecipe{"footstep_2", 0.5f, false, [] { return Footstep(111, 800); }},
    ClipRecipe{"footstep_3", 0.5f, false, [] { return Footstep(112, 650); }},
    ClipRecipe{"footstep_4", 0.5f, false, [] { return Footstep(113, 900); }},
    ClipRecipe{"jump_land", 0.7f, false, [] {
      auto out = Thud(400, 0.06f, 0.35f, 114);
      MixInto(out, Glide(Wave::Sine, 120, 60, 0.3f, 0.06f), 0.7f, 0);
      return out;
    }},
    ClipRecipe{"click", 0.6f, false, [] {
      auto out = Tone(Wave::Sine, 2200, 0.05f, 0.0005f, 0.006f);
      MixInto(out, Clack(4000, 0.003f, 0.02f, 120), 0.3f, 0);
      return out;
    }},
    ClipRecipe{"click_soft", 0.45f, false, [] { return Tone(Wave::Sine, 1300, 0.06f, 0.001f, 0.012f); }},
    ClipRecipe{"confirm", 0.55f, false, [] { return Arpeggio(Wave::Triangle, {79, 86}, 0.07f, 0.08f, 0.3f); }},
    ClipRecipe{"cancel", 0.55f, false, [] { return Arpeggio(Wave::Triangle, {79, 72}, 0.07f, 0.08f, 0.3f); }},
    ClipRecipe{"coin", 0.6f, false, [] {
      // The classic two-step pickup: a short B5, then a ringing E6.
      auto out = Silence(0.45f);
      MixInto(out, Tone(Wave::Square, MidiToHz(83), 0.07f, 0.001f, 1.0f), 0.5f, 0);
      // Starts where the first note ends, and 0.07 + 0.38 fills the 0.45 seconds exactly.
      MixInto(out, Tone(Wave::Square, MidiToHz(88), 0.38f, 0.001f, 0.12f), 0.5f, 0.07f);
      return out;
    }},
    ClipRecipe{"purchase", 0.65f, false, [] {
      auto out = Arpeggio(Wave::Square, {84, 88, 91, 96}, 0.05f, 0.1f, 0.6f);
      MixInto(out, Bell(2093, 0.6f, 0.2f), 0.3f, 0.15f);
      return out;
    }},
    ClipRecipe{"beep", 0.5f, false, [] { return Tone(Wave::Sine, 1000, 0.15f, 0.005f, 1.0f); }},
    ClipRecipe{"beep_high", 0.5f, false, [] { return Tone(Wave::Sine, 1760, 0.1f, 0.004f, 1.0f); }},
    ClipRecipe{"countdown_tick", 0.5f, false, [] { return Tone(Wave::Triangle, 880, 0.12f, 0.002f, 0.04f); }},
    ClipRecipe{"bomb_beep_loop", 0.45f, true, [] { return BeepLoop(1500, 0.08f, 0.5f); }},
    ClipRecipe{"planting_loop", 0.5f, true, [] {
      // Keys being tapped on a detonator: ticks four times a second over a low hum.
      auto out = BeepLoop(2400, 0.03f, 1.0f);
      for (float at : {0.25f, 0.5f, 0.75f}) MixInto(out, Clack(3000, 0.006f, 0.03f, 130), 0.4f, at);
      Phase hum;
      for (float& s : out) s += 0.08f * hum.Sine(120);  // 120 whole cycles: loops cleanly
      return out;
    }},
    ClipRecipe{"grenade_throw", 0.6f, false, [] { return Sweep(300, 1800, 1.5f, 0.45f, 140); }},
    ClipRecipe{"grenade_pin", 0.6f, false, [] {
      auto out = Clack(3800, 0.015f, 0.25f, 141);
      MixInto(out, Bell(2600, 0.25f, 0.08f), 0.3f, 0.01f);
      return out;
    }},
    ClipRecipe{"whoosh", 0.6f, false, [] { return Sweep(2500, 500, 1.2f, 0.35f, 142); }},
    ClipRecipe{"slide", 0.55f, false, [] { return Sweep(600, 2200, 2.0f, 0.3f, 143); }},
    ClipRecipe{"door_open", 0.6f, false, [] {
      // A creak: a slow, wavering sawtooth through a narrow band, then the latch.
      auto out = Silence(1.2f);
      Phase saw, wobble;
      BandPass body(900, 4.0f);
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = SecondsAt(i);
        // The pitch climbs from about 55 to 85 Hz over the 1.2 seconds, wavering by 6 Hz five
        // times a second.
        const float hz = 55.0f + 25.0f * t + 6.0f * wobble.Sine(5.0f);
        out[i] = body(saw.Saw(hz)) * Rise(t, 0.1f) * Decay(t, 0.8f);
      }
      // Mixed in after the loop, so the creak's decay does not weaken the latch.
      MixInto(out, Clack(700, 0.05f, 0.2f, 150), 0.8f, 1.0f);
      FadeOut(out, 0.05f);
      return out;
    }},
    ClipRecipe{"door_close", 0.8f, false, [] {
      auto out = Thud(500, 0.08f, 0.5f, 151);
      MixInto(out, Clack(900, 0.04f, 0.2f, 152), 0.6f, 0);
      return out;
    }},
    ClipRecipe{"key_pickup", 0.6f, false, [] { return Arpeggio(Wave::Triangle, {84, 88, 91}, 0.06f, 0.25f, 0.6f); }},
    ClipRecipe{"ding", 0.6f, false, [] { return Bell(1568, 1.2f, 0.5f); }},
    ClipRecipe{"claim", 0.65f, false, [] {
      auto out = Arpeggio(Wave::Triangle, {72, 76, 79, 84}, 0.08f, 0.4f, 1.0f);
      MixInto(out, Bell(2093, 1.0f, 0.35f), 0.4f, 0.32f);
      return out;
    }},
    ClipRecipe{"rank_up", 0.7f, false, [] { return Arpeggio(Wave::Square, {67, 72, 76, 79, 84}, 0.09f, 0.3f, 1.2f); }},
    ClipRecipe{"win", 0.7f, false, [] {
      auto out = Arpeggio(Wave::Square, {60, 64, 67, 72}, 0.15f, 0.35f, 2.4f);
      MixInto(out, Arpeggio(Wave::Triangle, {48, 55, 60}, 0.6f, 0.8f, 2.4f), 0.6f, 0.6f);
      return out;
    }},
    ClipRecipe{"fail", 0.7f, false, [] {
      auto out = Arpeggio(Wave::Square, {67, 63, 60, 55}, 0.25f, 0.35f, 2.4f);
      // Note 43 is an octave below 55, the last note of the run, and comes in at 0.75, three times
      // the 0.25 given to Arpeggio.
      MixInto(out, Tone(Wave::Saw, MidiToHz(43), 1.4f, 0.05f, 0.6f), 0.3f, 0.75f);
      return out;
    }},
};
}  // namespace

// The span refers to an array with static storage, so the library can keep pointers to its
// entries.
std::span<const ClipRecipe> EffectRecipes() { return kEffectRecipes; }

}  // namespace trifront
