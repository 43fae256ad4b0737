#pragma once
// The leader of a squad. Its followers walk behind it while it is idle, and fight its
// target; what any member sees, the whole squad knows.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class SquadFollower;

class SquadCaptain : public Component {
  TRIFRONT_COMPONENT(SquadCaptain)
 public:
  std::vector<Handle<SquadFollower>> squadMembers;

  // Hands the squad its members (each follower's captain becomes this one).
  void SetSquadMembers(const std::vector<Handle<SquadFollower>>& members);
  void OnCreate() override;
};

}  // namespace trifront
