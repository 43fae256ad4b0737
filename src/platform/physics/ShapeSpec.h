#pragma once
// Shapes of colliders in plain maths, so that physics, the navigation mesh and the debug view
// read the same description.

#include "platform/engine/Math.h"

#include <vector>

namespace trifront {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// A shape around its own centre: at the collider's own size from Collider::Shape(), at world
// size (the object's scale applied) in a PlacedShape.
struct ShapeSpec {
  ShapeKind kind = ShapeKind::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box, metres
  float radius = 0.5f;                 // Sphere, Capsule, metres
  float height = 2.0f;                 // Capsule, end to end with both caps, metres [>= 2 radius]
  CapsuleAxis axis = CapsuleAxis::Y;                 // Capsule: the axis it stands along
  // Mesh: local vertices (owned by the collider), three indices per triangle, and the scale to
  // put them at world size.
  const std::vector<Vec3>* vertices = nullptr;
  const std::vector<int>* indices = nullptr;
  Vec3 meshScale{1, 1, 1};
};

// A shape placed in the world: its centre and rotation.
struct PlacedShape {
  ShapeSpec shape;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

// The smallest extent a shape may have; smaller sizes are raised to it with an error.
inline constexpr float kMinShapeExtent = 0.001f;

}  // namespace trifront
