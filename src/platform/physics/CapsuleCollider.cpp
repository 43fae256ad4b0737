/*
 * Registers the capsule's fields and copies them unscaled into a ShapeSpec; Collider::Placed
 * applies the object's scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/Registry.h"

TRIFRONT_ENUM(trifront::CapsuleAxis, {"X", trifront::CapsuleAxis::X}, {"Y", trifront::CapsuleAxis::Y}, {"Z", trifront::CapsuleAxis::Z})

namespace trifront {

TRIFRONT_REGISTER(CapsuleCollider, Collider) {
  type.Field("radius", &CapsuleCollider::radius);
  type.Field("height", &CapsuleCollider::height);
  type.Field("direction", &CapsuleCollider::direction);
}

ShapeSpec CapsuleCollider::Shape() const {
  ShapeSpec s;
  s.kind = ShapeKind::Capsule;
  s.radius = radius;
  // End to end: radius 0.5 and height 2 leave 1 between the cap centres.
  s.height = height;
  s.axis = direction;
  return s;
}

}  // namespace trifront
