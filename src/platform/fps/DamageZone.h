#pragma once
// Marks a collider's object as a part of a body: which part, and how much a hit there
// counts. Bullets multiply their damage by damageMultiplier before handing the hit on.
// Without one, a collider tagged "Head" counts as the head and anything else as the body,
// both at 1.

#include "platform/engine/Registry.h"
#include "platform/fps/Hit.h"

namespace trifront {
class SceneObject;
}

namespace trifront::fps {

class DamageZone : public Component {
  TRIFRONT_COMPONENT(DamageZone)
 public:
  HitZone zone = HitZone::Body;
  float damageMultiplier = 1;  // [>= 0]

  // The zone and multiplier of a struck object, by the rules above.
  static HitZone ZoneOf(const SceneObject& struck, float& multiplier);
};

}  // namespace trifront::fps
