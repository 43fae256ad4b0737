/*
 * Registers the box's size and halves its full edge lengths into the half extents a ShapeSpec
 * holds.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Registry.h"

namespace trifront {

TRIFRONT_REGISTER(BoxCollider, Collider) {
  type.Field("size", &BoxCollider::size);
}

ShapeSpec BoxCollider::Shape() const {
  ShapeSpec s;
  s.kind = ShapeKind::Box;
  s.halfExtents = size * 0.5f;
  return s;
}

}  // namespace trifront
