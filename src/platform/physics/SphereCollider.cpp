/*
 * Exposes the radius as a registered field and reports it, without the object's scale, as a
 * sphere.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/engine/Registry.h"

namespace trifront {

TRIFRONT_REGISTER(SphereCollider, Collider) {
  type.Field("radius", &SphereCollider::radius);
}

ShapeSpec SphereCollider::Shape() const {
  ShapeSpec s;
  s.kind = ShapeKind::Sphere;
  s.radius = radius;
  return s;
}

}  // namespace trifront
