/*
 * Registers a follower's captain and formation offset as fields; the behaviour lies elsewhere.
 */
#include "platform/ai/SquadFollower.h"

#include "platform/ai/SquadCaptain.h"

namespace trifront {

TRIFRONT_REGISTER(SquadFollower, Component) {
  type.Field("captain", &SquadFollower::captain);
  type.Field("formationOffset", &SquadFollower::formationOffset);
}

}  // namespace trifront
