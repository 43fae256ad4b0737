#pragma once
// Put on any object of a scene to choose how its navigation mesh is built. A scene with
// walkable geometry and no settings is built with the defaults.

#include "platform/engine/Registry.h"
#include "platform/nav/NavBuildSettings.h"

namespace trifront {

class NavMeshSettings : public Component {
  TRIFRONT_COMPONENT(NavMeshSettings)
 public:
  float agentRadius = NavBuildSettings{}.agentRadius;  // metres kept from walls [> 0]
  float agentHeight = NavBuildSettings{}.agentHeight;  // metres of headroom [> 0]
  float maxClimb = NavBuildSettings{}.maxClimb;        // metres of step walked up or down [>= 0]
  float maxSlope = NavBuildSettings{}.maxSlope;        // degrees [0, 90)
  float cellSize = NavBuildSettings{}.cellSize;        // metres, horizontal voxel [>= 0.01]
  float cellHeight = NavBuildSettings{}.cellHeight;    // metres, vertical voxel [>= 0.01]

  // The settings to build with; each bad value is logged with this object's path and
  // replaced by its default.
  NavBuildSettings BuildSettings() const;
};

}  // namespace trifront
