/*
 * Builds a fixed table of particle effects and picks the one that suits an impact. The table is
 * filled on the first Get and not changed afterwards, so callers share const references into it.
 * Its entries start from Burst, directly or through the Chips and Puff recipes, are adjusted field
 * by field where needed, and are gathered by Effect into one ParticleEffect. ImpactFor only
 * chooses a preset; its result goes to Get to reach the particles.
 */
#include "platform/render/ParticlePresets.h"

#include <array>

namespace trifront::render {

namespace {

// Fills in a one-shot kind of particle: rate 0 means nothing is born after the initial count.
// Gravity, drag, stretch, spin and radius are not parameters, so they keep the zeros of
// ParticleSettings until the caller sets them.
ParticleSettings Burst(int count, Vec2 lifetime, Vec2 speed, float spread, float startSize, float endSize,
                       Color start, Color end, ParticleBlend blend) {
  ParticleSettings s;
  s.rate = 0;
  s.burst = count;
  s.lifetime = lifetime;
  s.speed = speed;
  s.spread = spread;
  s.startSize = startSize;
  s.endSize = endSize;
  s.startColor = start;
  s.endColor = end;
  s.blend = blend;
  return s;
}

ParticleEffect Effect(std::initializer_list<ParticleSettings> parts) {
  ParticleEffect e;
  for (const ParticleSettings& p : parts) {
    // A part beyond kMaxParts is dropped without a message, so a fourth one in a list would simply
    // not appear.
    if (e.partCount < ParticleEffect::kMaxParts) e.parts[e.partCount++] = p;
  }
  return e;
}

// Chips thrown out of a hole: small, quick, falling.
ParticleSettings Chips(int count, Color color) {
  // The end colour repeats the start colour with alpha 0, so chips fade without changing hue.
  ParticleSettings s = Burst(count, {0.3f, 0.6f}, {2, 5}, 35, 0.07f, 0.05f, color, {color.r, color.g, color.b, 0},
                             ParticleBlend::Alpha);
  s.gravity = 9.81f;
  s.stretch = 0.02f;
  return s;
}

// A puff that spreads and thins: dust, mist, gun smoke.
ParticleSettings Puff(int count, Color color, float size, float lifetime) {
  // Size is the final width and lifetime the longest life; the rest scales from them. Size 0.9 and
  // lifetime 0.9 give puffs growing from 0.36 to 0.9 m over 0.63 to 0.9 s, born within 0.09 m.
  ParticleSettings s = Burst(count, {lifetime * 0.7f, lifetime}, {0.3f, 1.2f}, 40, size * 0.4f, size,
                             color, {color.r, color.g, color.b, 0}, ParticleBlend::Alpha);
  s.drag = 2.5f;
  s.gravity = -0.3f;
  s.spin = 60;
  s.radius = size * 0.1f;
  return s;
}

// Each effect sits at the index of its enum value, so the 11 here and in Get must grow with
// ParticlePreset. Custom is not assigned and keeps partCount 0.
std::array<ParticleEffect, 11> Build() {
  std::array<ParticleEffect, 11> all{};
  const Color hot{1, 0.75f, 0.3f, 1}, ember{1, 0.35f, 0.05f, 0};

  ParticleSettings flash = Burst(4, {0.05f, 0.07f}, {0.5f, 2}, 12, 0.35f, 0.15f, {1, 0.85f, 0.5f, 1}, ember,
                                 ParticleBlend::Additive);
  flash.spin = 400;
  all[static_cast<int>(ParticlePreset::MuzzleFlash)] = Effect({flash, Puff(2, {0.75f, 0.75f, 0.72f, 0.35f}, 0.25f, 0.5f)});

  ParticleSettings sparks = Burst(18, {0.2f, 0.5f}, {3, 8}, 50, 0.06f, 0.04f, hot, ember, ParticleBlend::Additive);
  sparks.gravity = 9.81f;
  sparks.stretch = 0.035f;
  all[static_cast<int>(ParticlePreset::ImpactSparks)] = Effect({sparks, Puff(2, {0.6f, 0.6f, 0.6f, 0.3f}, 0.2f, 0.4f)});

  // Big enough to read at twenty metres on a phone.
  all[static_cast<int>(ParticlePreset::ImpactDust)] =
      Effect({Puff(6, {0.72f, 0.7f, 0.66f, 0.85f}, 0.9f, 0.9f), Chips(8, {0.4f, 0.39f, 0.37f, 1})});
  all[static_cast<int>(ParticlePreset::ImpactDirt)] =
      Effect({Puff(6, {0.5f, 0.4f, 0.28f, 0.85f}, 0.9f, 0.9f), Chips(10, {0.3f, 0.22f, 0.14f, 1})});
  all[static_cast<int>(ParticlePreset::ImpactWood)] =
      Effect({Puff(4, {0.78f, 0.68f, 0.52f, 0.75f}, 0.7f, 0.7f), Chips(10, {0.7f, 0.52f, 0.3f, 1})});

  ParticleSettings blood = Burst(14, {0.25f, 0.5f}, {1, 3}, 30, 0.12f, 0.25f, {0.6f, 0.03f, 0.03f, 0.95f},
                                 {0.4f, 0.0f, 0.0f, 0}, ParticleBlend::Alpha);
  blood.gravity = 6;
  all[static_cast<int>(ParticlePreset::ImpactBlood)] = Effect({blood});

  ParticleSettings shards = Chips(12, {0.85f, 0.95f, 1, 0.9f});
  shards.blend = ParticleBlend::Additive;
  shards.spin = 500;
  all[static_cast<int>(ParticlePreset::ImpactGlass)] = Effect({shards});

  ParticleSettings smoke = Puff(0, {0.45f, 0.45f, 0.45f, 0.55f}, 2.2f, 4);
  // With a burst of 0 this rate is the only source of particles. Lives of 2.8 to 4 s at 6 a second
  // settle at between 17 and 24 alive, before any quality budget.
  smoke.rate = 6;
  smoke.speed = {0.4f, 0.9f};
  smoke.spread = 12;
  smoke.gravity = -0.6f;
  smoke.drag = 0.3f;
  smoke.radius = 0.3f;
  all[static_cast<int>(ParticlePreset::Smoke)] = Effect({smoke});

  ParticleSettings fireball = Burst(30, {0.4f, 0.9f}, {2, 6}, 180, 0.8f, 3.2f, {1, 0.8f, 0.35f, 1},
                                    {0.6f, 0.1f, 0.02f, 0}, ParticleBlend::Additive);
  fireball.drag = 4;
  fireball.gravity = -2;
  fireball.spin = 90;
  fireball.radius = 0.5f;
  ParticleSettings debris = Chips(24, {0.2f, 0.18f, 0.16f, 1});
  debris.speed = {6, 14};
  debris.spread = 70;
  debris.lifetime = {0.8f, 1.6f};
  // Unlike plain chips, which shrink from 0.07 to 0.05 m, debris keeps one size for its whole
  // life.
  debris.startSize = debris.endSize = 0.12f;
  debris.stretch = 0.015f;
  ParticleSettings column = Puff(14, {0.25f, 0.24f, 0.23f, 0.75f}, 4.5f, 3.5f);
  column.speed = {1, 3};
  column.spread = 50;
  column.gravity = -1.2f;
  column.drag = 1.2f;
  column.radius = 1;
  all[static_cast<int>(ParticlePreset::Explosion)] = Effect({fireball, debris, column});

  ParticleSettings drops = Burst(30, {0.5f, 0.9f}, {2.5f, 5.5f}, 25, 0.12f, 0.08f, {0.85f, 0.93f, 1, 0.95f},
                                 {0.85f, 0.93f, 1, 0}, ParticleBlend::Alpha);
  drops.gravity = 9.81f;
  drops.stretch = 0.03f;
  all[static_cast<int>(ParticlePreset::WaterSplash)] =
      Effect({drops, Puff(8, {0.9f, 0.95f, 1, 0.6f}, 1.4f, 1.0f)});
  return all;
}

}  // namespace

const ParticleEffect& ParticlePresets::Get(ParticlePreset preset) {
  // Initialised once, even when several threads call at the same time.
  static const std::array<ParticleEffect, 11> all = Build();
  const auto i = static_cast<size_t>(preset);
  // A value outside the enum gives entry 0, Custom, which has no parts.
  return all[i < all.size() ? i : 0];
}

ParticlePreset ParticlePresets::ImpactFor(Surface surface) {
  // Concrete and any value outside the enum leave the switch and get dust.
  switch (surface) {
    case Surface::Metal: return ParticlePreset::ImpactSparks;
    case Surface::Wood: return ParticlePreset::ImpactWood;
    case Surface::Dirt: return ParticlePreset::ImpactDirt;
    case Surface::Water: return ParticlePreset::WaterSplash;
    case Surface::Flesh: return ParticlePreset::ImpactBlood;
    case Surface::Glass: return ParticlePreset::ImpactGlass;
    case Surface::Concrete: break;
  }
  return ParticlePreset::ImpactDust;
}

}  // namespace trifront::render
