#pragma once
// What the physics queries take and give.

#include "platform/engine/Math.h"

#include <cstdint>
#include <limits>

namespace trifront {

class Collider;
class SceneObject;

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

inline constexpr uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(layer); }

enum class QueryTriggers { Ignore, Collide };

struct QueryFilter {
  uint32_t layerMask = kAllLayers;  // bit n: colliders on layer n are seen
  QueryTriggers triggers = QueryTriggers::Ignore;
  const SceneObject* ignore = nullptr;  // colliders of this object are not seen (a shooter's own body)
};

// One hit of a ray or a sweep. The pointers are valid until the end of the frame.
struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  Vec3 point{0, 0, 0};            // where the ray or the swept shape touched, world space
  Vec3 normal{0, 0, 0};           // of the surface hit, unit length, world space
  float distance = 0;             // along the direction from the origin, metres
};

// How far a shape sinks into a solid collider and which way pushes it out.
struct Penetration {
  Collider* collider = nullptr;
  Vec3 direction{0, 1, 0};  // unit length, out of the collider
  float depth = 0;          // metres [> 0]
};

}  // namespace trifront
