/*
 * Births particles from settings, then ages and moves them in a single array until their lifetime
 * ends. Emit scales counts by the budget, caps them at the free room and draws each particle's
 * random values; Play calls it once per part of a preset. Step retires particles by swapping in
 * the last one, so array order changes from step to step.
 */
#include "platform/render/ParticlePool.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace trifront::render {

namespace {

// A unit vector at most `spread` degrees off `axis`, spread evenly over the cap of the sphere.
Vec3 InCone(Random& random, Vec3 axis, float spreadDegrees) {
  // Equal steps of height on a sphere cover equal areas, so a uniform z between the cone's edge
  // and 1 spreads directions evenly. A spread of 60 draws z from 0.5 to 1, and 180 covers the
  // whole sphere.
  const float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
  const float z = random.Range(cosMax, 1.0f);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  const float a = random.Range(0.0f, glm::two_pi<float>());
  // The helper must not be near parallel to `axis`, or the cross product below shrinks towards
  // zero and cannot be normalised.
  const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 u = glm::normalize(glm::cross(helper, axis));
  const Vec3 v = glm::cross(axis, u);
  return u * (r * std::cos(a)) + v * (r * std::sin(a)) + axis * z;
}

}  // namespace

ParticlePool::ParticlePool() : random(0x70617274ull) { live.reserve(kCapacity); }

void ParticlePool::SetBudget(float fraction) { budget = std::clamp(fraction, 0.0f, 1.0f); }

int ParticlePool::Emit(const ParticleSettings& s, Vec3 position, Vec3 direction, int count, int layer, float sizeScale) {
  if (count <= 0) return 0;
  // With budget 0.25, a count of 2 wants 0.5: none is born and 0.5 is carried, so the next such
  // call births one. The carry is shared by all callers of this pool.
  const float wanted = static_cast<float>(count) * budget + carry;
  int born = static_cast<int>(wanted);
  carry = wanted - static_cast<float>(born);
  // Applied after the carry is taken, so births dropped for lack of room are not made up later.
  born = std::min(born, kCapacity - static_cast<int>(live.size()));
  const float length = glm::length(direction);
  const Vec3 axis = length > 1e-6f ? direction / length : Vec3(0, 1, 0);
  for (int i = 0; i < born; ++i) {
    Particle& p = live.emplace_back();
    p.position = position;
    // A spread of 180 allows any direction, so particles start around `position` and not just
    // ahead of it.
    if (s.radius > 0) p.position += InCone(random, axis, 180) * (s.radius * random.Value());
    p.velocity = InCone(random, axis, s.spread) * random.Range(s.speed.x, s.speed.y);
    p.lifetime = std::max(random.Range(s.lifetime.x, s.lifetime.y), 1e-3f);
    p.startSize = s.startSize * sizeScale;
    p.endSize = s.endSize * sizeScale;
    p.startColor = s.startColor;
    p.endColor = s.endColor;
    p.gravity = s.gravity;
    p.drag = std::max(0.0f, s.drag);
    p.stretch = s.stretch;
    p.angle = random.Range(0.0f, 360.0f);
    p.spin = random.Range(-s.spin, s.spin);
    p.blend = s.blend;
    p.layer = static_cast<uint8_t>(std::clamp(layer, 0, 31));
  }
  return std::max(born, 0);
}

void ParticlePool::Play(ParticlePreset preset, Vec3 position, Vec3 direction, int layer, float sizeScale) {
  const ParticleEffect& effect = ParticlePresets::Get(preset);
  for (int i = 0; i < effect.partCount; ++i) {
    Emit(effect.parts[i], position, direction, effect.parts[i].burst, layer, sizeScale);
  }
}

void ParticlePool::Step(float dt) {
  if (dt <= 0) return;
  for (size_t i = 0; i < live.size();) {
    Particle& p = live[i];
    p.age += dt;
    // The last particle fills this slot and `i` stays put, so the moved one is still stepped in
    // this call.
    if (p.age >= p.lifetime) {
      // Order does not matter: blended ones are sorted when drawn.
      p = live.back();
      live.pop_back();
      continue;
    }
    p.velocity.y -= p.gravity * dt;
    // Clamped so that strong drag or a long frame stops the particle: drag 5 at dt 0.3 gives -0.5,
    // which would otherwise reverse it.
    p.velocity *= std::max(0.0f, 1 - p.drag * dt);
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    ++i;
  }
}

}  // namespace trifront::render
