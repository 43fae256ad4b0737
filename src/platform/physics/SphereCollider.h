/*
 * Describes a ball by one radius, given at the collider's own size.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace trifront {

class SphereCollider : public Collider {
  TRIFRONT_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;  // metres [> 0]

  ShapeSpec Shape() const override;
};

}  // namespace trifront
