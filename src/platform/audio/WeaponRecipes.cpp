#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthShapes.h"

#include <array>

namespace trifront {

namespace {
using namespace synth;

// A gunshot is four layers: the supersonic crack (bright noise, a few milliseconds), the
// muzzle blast (darker noise), the low thump of the chamber (a falling sine) and the room's
// tail. Weapons differ in how much of each and for how long.
struct Gunshot {
  float seconds;
  float crack, crackTau;             // gain, seconds
  float blastHz, blastTau;           // cutoff Hz, seconds
  float thumpHz, thump, thumpTau;    // Hz, gain, seconds
  float tail, tailTau;               // gain, seconds
  uint32_t seed;
};

std::vector<float> Shot(const Gunshot& g) {
  auto out = Silence(g.seconds);
  Noise noise(g.seed);
  LowPass crackBody(2500), blast1(g.blastHz), blast2(g.blastHz), room(g.blastHz * 0.3f);
  Phase thump;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float w = noise.Next();
    const float crack = (w - crackBody(w)) * g.crack * Decay(t, g.crackTau);
    const float blast = blast2(blast1(w)) * 2.0f * Decay(t, g.blastTau);
    const float hz = g.thumpHz * (1.0f + 1.5f * Decay(t, 0.015f));
    const float low = thump.Sine(hz) * g.thump * Decay(t, g.thumpTau);
    const float tail = room(w) * g.tail * Rise(t, 0.01f) * Decay(t, g.tailTau);
    out[i] = (crack + blast + low + tail) * Rise(t, 0.0005f);
  }
  FadeOut(out, 0.02f);
  return out;
}

// Two clacks a little apart: magazines, bolts, breeches.
std::vector<float> DoubleClack(float hz1, float hz2, float gap, uint32_t seed) {
  auto out = Silence(gap + 0.12f);
  MixInto(out, Clack(hz1, 0.02f, 0.1f, seed), 0.8f, 0);
  MixInto(out, Clack(hz2, 0.025f, 0.12f, seed + 1), 1.0f, gap);
  return out;
}

// A magazine or shell sliding: a short rising band of noise, then a clack.
std::vector<float> SlideAndClack(float fromHz, float toHz, float slideSeconds, float clackHz, uint32_t seed) {
  auto out = Silence(slideSeconds + 0.12f);
  MixInto(out, Sweep(fromHz, toHz, 2.0f, slideSeconds, seed), 0.5f, 0);
  MixInto(out, Clack(clackHz, 0.02f, 0.12f, seed + 7), 1.0f, slideSeconds);
  return out;
}

constexpr std::array kWeaponRecipes{
    ClipRecipe{"gun_pistol", 0.9f, false, [] { return Shot({0.45f, 0.7f, 0.005f, 3200, 0.035f, 160, 0.5f, 0.03f, 0.15f, 0.12f, 11}); }},
    ClipRecipe{"gun_smg", 0.85f, false, [] { return Shot({0.3f, 0.6f, 0.004f, 3600, 0.025f, 190, 0.4f, 0.02f, 0.1f, 0.08f, 12}); }},
    ClipRecipe{"gun_shotgun", 0.95f, false, [] { return Shot({0.9f, 0.5f, 0.006f, 1600, 0.11f, 80, 0.9f, 0.08f, 0.3f, 0.3f, 13}); }},
    ClipRecipe{"gun_rifle", 0.9f, false, [] { return Shot({0.55f, 0.9f, 0.007f, 2600, 0.055f, 120, 0.6f, 0.045f, 0.2f, 0.18f, 14}); }},
    ClipRecipe{"gun_ak47", 0.92f, false, [] { return Shot({0.6f, 0.8f, 0.008f, 2200, 0.065f, 105, 0.7f, 0.05f, 0.22f, 0.2f, 15}); }},
    ClipRecipe{"gun_sniper", 0.95f, false, [] { return Shot({1.3f, 1.0f, 0.01f, 2000, 0.09f, 70, 0.9f, 0.1f, 0.3f, 0.45f, 16}); }},
    ClipRecipe{"gun_machinegun", 0.9f, false, [] { return Shot({0.45f, 0.8f, 0.006f, 2300, 0.05f, 100, 0.6f, 0.04f, 0.18f, 0.14f, 17}); }},
    ClipRecipe{"gun_gatling", 0.8f, false, [] { return Shot({0.2f, 0.6f, 0.003f, 4000, 0.018f, 210, 0.35f, 0.015f, 0.08f, 0.06f, 18}); }},
    ClipRecipe{"gun_grenade_launcher", 0.85f, false, [] {
      // A hollow "thoomp": a big low sine and little crack.
      auto out = Shot({0.6f, 0.15f, 0.004f, 700, 0.06f, 55, 1.2f, 0.09f, 0.15f, 0.2f, 19});
      MixInto(out, Clack(900, 0.03f, 0.1f, 20), 0.3f, 0);
      return out;
    }},
    ClipRecipe{"gun_dry_fire", 0.6f, false, [] { return Clack(3200, 0.012f, 0.06f, 21); }},
    ClipRecipe{"reload_mag_out", 0.7f, false, [] { return SlideAndClack(1500, 700, 0.12f, 1800, 30); }},
    ClipRecipe{"reload_mag_in", 0.8f, false, [] { return SlideAndClack(700, 1600, 0.1f, 2200, 31); }},
    ClipRecipe{"reload_bullets_out", 0.6f, false, [] { return DoubleClack(2600, 2400, 0.05f, 32); }},
    ClipRecipe{"reload_bullets_in", 0.6f, false, [] { return DoubleClack(2800, 3000, 0.07f, 33); }},
    ClipRecipe{"reload_shell", 0.7f, false, [] { return SlideAndClack(900, 1400, 0.08f, 1500, 34); }},
    ClipRecipe{"reload_open", 0.7f, false, [] { return DoubleClack(1200, 900, 0.06f, 35); }},
    ClipRecipe{"reload_close", 0.8f, false, [] { return DoubleClack(900, 1300, 0.05f, 36); }},
    ClipRecipe{"reload_lock", 0.8f, false, [] { return Clack(1700, 0.03f, 0.15f, 37); }},
    ClipRecipe{"reload_ready", 0.8f, false, [] { return DoubleClack(1400, 2000, 0.12f, 38); }},
    ClipRecipe{"gatling_spin", 0.6f, false, [] {
      // The barrels winding up: a buzzing saw rising in pitch over a whirr of noise.
      auto out = Glide(Wave::Saw, 40, 160, 1.0f, 10.0f);
      LowPass soften(1200);
      for (float& s : out) s = soften(s);
      MixInto(out, Sweep(400, 2500, 3.0f, 1.0f, 39), 0.6f, 0);
      FadeOut(out, 0.05f);
      return out;
    }},
};
}  // namespace

std::span<const ClipRecipe> WeaponRecipes() { return kWeaponRecipes; }

}  // namespace trifront
