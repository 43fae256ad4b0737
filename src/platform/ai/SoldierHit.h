#pragma once
// One hit on a soldier as its health component takes it.

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace trifront {

struct SoldierHit {
  float amount = 0;            // damage before shields, after the hit zone's multiplier
  Vec3 point{0, 0, 0};         // world space, metres
  Vec3 direction{0, 0, 0};     // the way the bullet travelled; zero when unknown
  int attackerId = -1;         // roster index of the attacker; -1 unknown
  ObjectHandle attacker;       // the attacker's object, when known
  bool head = false;           // struck the head zone
};

}  // namespace trifront
