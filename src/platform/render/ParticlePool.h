#pragma once
// Every live particle of a render world, in one pool of fixed capacity that is allocated
// once: a steady frame of particles allocates nothing. Births past the capacity are dropped.
// The pool moves its particles in game time (they stop while the game is paused), and the
// frame draws them as camera-facing quads, instanced, one draw call per blend mode and pass.
//
// The shooter's one-off effects need no object:
//   pool.Play(ParticlePreset::ImpactSparks, hit.point, hit.normal);

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/render/ParticlePresets.h"

#include <cstdint>
#include <vector>

namespace trifront::render {

struct Particle {
  Vec3 position{0, 0, 0};  // metres, world
  Vec3 velocity{0, 0, 0};  // metres a second
  float age = 0, lifetime = 1;  // seconds
  float startSize = 0, endSize = 0;  // metres
  Color startColor, endColor;
  float gravity = 0, drag = 0, stretch = 0;
  float angle = 0, spin = 0;  // degrees, degrees a second
  ParticleBlend blend = ParticleBlend::Alpha;
  uint8_t layer = 0;          // its emitter's object layer: cameras cull it like a mesh
};

class ParticlePool {
 public:
  static constexpr int kCapacity = 4096;  // particles alive at once, at every quality

  ParticlePool();

  // Births `count` particles (scaled by the budget) at `position`, flying off round
  // `direction` (any length; none flies upwards). Returns how many were born.
  int Emit(const ParticleSettings& settings, Vec3 position, Vec3 direction, int count, int layer = 0,
           float sizeScale = 1);
  // Every part of a preset's effect, once, with the burst counts of its parts.
  void Play(ParticlePreset preset, Vec3 position, Vec3 direction, int layer = 0, float sizeScale = 1);
  // Ages, moves and retires particles; dt in seconds of game time.
  void Step(float dt);
  void Clear() { live.clear(); }

  // Fraction of every count that is born [0, 1]: the quality preset's particle budget.
  void SetBudget(float fraction);
  float Budget() const { return budget; }

  const std::vector<Particle>& Live() const { return live; }

 private:
  std::vector<Particle> live;  // capacity reserved once
  Random random;
  float budget = 1;
  float carry = 0;  // the fraction of a particle the budget left over, so low budgets still emit
};

}  // namespace trifront::render
