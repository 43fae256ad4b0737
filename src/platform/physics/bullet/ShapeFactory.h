#pragma once
// Private to the physics layer: Bullet shapes from checked shape descriptions.

#include "platform/physics/ShapeSpec.h"

#include <btBulletCollisionCommon.h>

#include <memory>

namespace trifront::physics {

// A Bullet shape and the triangle data a mesh shape points into.
struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;
};

// `spec` must have passed geometry::Sanitize.
BuiltShape BuildShape(const ShapeSpec& spec);

// Half the smallest extent of a shape, metres: how far it may move in a step without its
// swept path leaving a gap.
float SmallestHalfExtent(const ShapeSpec& spec);

}  // namespace trifront::physics
