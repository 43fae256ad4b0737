#pragma once
// Marks laid flat on surfaces (bullet holes, scorch marks, blood), from a pool of fixed
// capacity allocated once. A decal fades out over the end of its life; when the quality's
// limit is reached the oldest one makes way. Decals age in game time and are drawn over
// opaque surfaces, under blended ones, in one instanced draw call a camera.
//
//   decals.Place(DecalKind::BulletHole, hit.point, hit.normal);

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <vector>

namespace trifront::render {

enum class DecalKind : uint8_t { BulletHole, Scorch, Blood };
inline constexpr int kDecalKinds = 3;

struct Decal {
  Vec3 position{0, 0, 0};  // metres, world, on the surface
  Vec3 normal{0, 1, 0};    // unit, out of the surface
  Vec3 tangent{1, 0, 0};   // unit, along the surface: the picture's turn
  float size = 0.1f;       // metres across
  float age = 0, lifetime = 1, fadeSeconds = 1;
  DecalKind kind = DecalKind::BulletHole;
};

class DecalPool {
 public:
  static constexpr int kCapacity = 256;

  DecalPool();

  // Lays a decal at `position` facing `normal` (any length; none faces up). size in metres
  // and lifetime in seconds; 0 takes the kind's own (bullet hole 0.18 m for 20 s, scorch
  // 2.5 m for 40 s, blood 0.7 m for 30 s).
  void Place(DecalKind kind, Vec3 position, Vec3 normal, float size = 0, float lifetimeSeconds = 0);
  void Step(float dt);  // seconds of game time
  void Clear() { live.clear(); }

  // Decals kept at once, at most kCapacity: the quality preset's.
  void SetLimit(int count);
  int Limit() const { return limit; }

  const std::vector<Decal>& Live() const { return live; }
  // Opacity of a decal now: 1, fading to 0 over its last fadeSeconds.
  static float Opacity(const Decal& d);

 private:
  std::vector<Decal> live;  // capacity reserved once
  Random random;
  int limit = 128;
};

}  // namespace trifront::render

TRIFRONT_ENUM(trifront::render::DecalKind, {"BulletHole", trifront::render::DecalKind::BulletHole},
              {"Scorch", trifront::render::DecalKind::Scorch}, {"Blood", trifront::render::DecalKind::Blood})
