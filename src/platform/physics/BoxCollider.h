#pragma once

#include "platform/physics/Collider.h"

namespace trifront {

class BoxCollider : public Collider {
  TRIFRONT_COMPONENT(BoxCollider)
 public:
  Vec3 size{1, 1, 1};  // edge lengths in the object's local space, metres [> 0]

  ShapeSpec Shape() const override;
};

}  // namespace trifront
