#pragma once
// A member of a squad: follows its captain at its place in the formation while idle, and
// takes the captain's target in a fight.

#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

namespace trifront {

class SquadCaptain;

class SquadFollower : public Component {
  TRIFRONT_COMPONENT(SquadFollower)
 public:
  Handle<SquadCaptain> captain;
  Vec3 formationOffset{0, 0, -2};  // metres from the captain, in the captain's frame
};

}  // namespace trifront
