#pragma once
// A waypoint of the level's route, on an object with a trigger volume: the player walking
// through it advances the route once and the waypoint removes itself. Waypoints beyond the
// route's length change nothing.

#include "platform/engine/Registry.h"

namespace trifront {

class TargetPassDetector : public Component {
  TRIFRONT_COMPONENT(TargetPassDetector)
 public:
  bool isNext = false;  // run time: this waypoint has been passed

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace trifront
