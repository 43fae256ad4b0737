/*
 * Stores a squad's member list and points each live follower's captain back at this component.
 */
#include "platform/ai/SquadCaptain.h"

#include "platform/ai/SquadFollower.h"

namespace trifront {

TRIFRONT_REGISTER(SquadCaptain, Component) { type.Field("squadMembers", &SquadCaptain::squadMembers); }

// Members already listed in the field get their back links here.
void SquadCaptain::OnCreate() { SetSquadMembers(squadMembers); }

void SquadCaptain::SetSquadMembers(const std::vector<Handle<SquadFollower>>& members) {
  squadMembers = members;
  for (const auto& m : squadMembers) {
    if (SquadFollower* f = m.Get()) f->captain = this;
  }
}

}  // namespace trifront
