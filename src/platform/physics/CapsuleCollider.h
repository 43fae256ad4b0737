#pragma once

#include "platform/physics/Collider.h"

namespace trifront {

class CapsuleCollider : public Collider {
  TRIFRONT_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;      // metres [> 0]
  float height = 2.0f;      // end to end, caps included, metres; below 2 radius it is a sphere
  CapsuleAxis direction = CapsuleAxis::Y;  // the local axis the capsule stands along

  ShapeSpec Shape() const override;
};

}  // namespace trifront
