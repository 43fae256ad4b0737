/*
 * Keeps the live decals in one vector that stays within the limit. Place adds a decal or
 * overwrites the one of greatest age, Step ages them and drops the expired, and Opacity works out
 * the fade from the age on demand. Removal moves the last decal into the gap, so the vector's
 * order says nothing about age.
 */
#include "platform/render/DecalPool.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace trifront::render {

namespace {

// One row for each DecalKind in the enum's order, because Place indexes the table by kind.
struct KindDefaults {
  float size, lifetime, fade;  // metres, seconds, seconds
};
// A bullet hole is drawn larger than life so it reads on a phone's screen.
constexpr KindDefaults kDefaults[kDecalKinds] = {{0.18f, 20, 3}, {2.5f, 40, 6}, {0.7f, 30, 4}};

}  // namespace

// The limit cannot exceed kCapacity, so this one reservation lasts and Place does not allocate.
DecalPool::DecalPool() : random(0x646563616cull) { live.reserve(kCapacity); }

void DecalPool::SetLimit(int count) {
  limit = std::clamp(count, 0, kCapacity);
  // The oldest go first.
  while (static_cast<int>(live.size()) > limit) {
    auto oldest = std::max_element(live.begin(), live.end(), [](const Decal& a, const Decal& b) { return a.age < b.age; });
    *oldest = live.back();
    live.pop_back();
  }
}

void DecalPool::Place(DecalKind kind, Vec3 position, Vec3 normal, float size, float lifetimeSeconds) {
  if (limit <= 0) return;
  // A kind outside the enum is taken as the last one, which keeps the table lookup in bounds.
  const auto k = std::min(static_cast<size_t>(kind), static_cast<size_t>(kDecalKinds - 1));
  Decal* slot = nullptr;
  if (static_cast<int>(live.size()) < limit) {
    slot = &live.emplace_back();
  } else {
    slot = &*std::max_element(live.begin(), live.end(), [](const Decal& a, const Decal& b) { return a.age < b.age; });
  }
  Decal& d = *slot;
  const float length = glm::length(normal);
  d.normal = length > 1e-6f ? normal / length : Vec3(0, 1, 0);
  // The helper must not be nearly parallel to the normal, or their cross product would vanish.
  // Floors and ceilings therefore use X.
  const Vec3 helper = std::abs(d.normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 u = glm::normalize(glm::cross(helper, d.normal));
  const Vec3 v = glm::cross(d.normal, u);
  // A random turn about the normal keeps repeated marks from looking alike.
  const float turn = random.Range(0.0f, glm::two_pi<float>());
  d.tangent = u * std::cos(turn) + v * std::sin(turn);
  d.position = position;
  d.kind = static_cast<DecalKind>(k);
  d.size = size > 0 ? size : kDefaults[k].size;
  d.lifetime = lifetimeSeconds > 0 ? lifetimeSeconds : kDefaults[k].lifetime;
  // A short life shortens the fade: a scorch mark given 2 s fades over 2 s instead of 6, so it
  // still starts at full opacity.
  d.fadeSeconds = std::min(kDefaults[k].fade, d.lifetime);
  d.age = 0;
}

void DecalPool::Step(float dt) {
  if (dt <= 0) return;
  for (size_t i = 0; i < live.size();) {
    live[i].age += dt;
    if (live[i].age >= live[i].lifetime) {
      // The last decal takes this place and has not aged yet, so i stays where it is.
      live[i] = live.back();
      live.pop_back();
      continue;
    }
    ++i;
  }
}

float DecalPool::Opacity(const Decal& d) {
  // A bullet hole of 20 s with a 3 s fade, at age 18.5, has 1.5 s left and an opacity of 0.5.
  const float left = d.lifetime - d.age;
  return std::clamp(left / std::max(d.fadeSeconds, 1e-3f), 0.0f, 1.0f);
}

}  // namespace trifront::render
