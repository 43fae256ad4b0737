/*
 * Exposes the build settings as component fields and turns them into a NavBuildSettings, logging
 * what is out of range and repairing it.
 */
#include "platform/nav/NavMeshSettings.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace trifront {

TRIFRONT_REGISTER(NavMeshSettings, Component) {
  type.Field("agentRadius", &NavMeshSettings::agentRadius);
  type.Field("agentHeight", &NavMeshSettings::agentHeight);
  type.Field("maxClimb", &NavMeshSettings::maxClimb);
  type.Field("maxSlope", &NavMeshSettings::maxSlope);
  type.Field("cellSize", &NavMeshSettings::cellSize);
  type.Field("cellHeight", &NavMeshSettings::cellHeight);
}

// Copies the six exposed fields; tileSize is not among them and keeps its NavBuildSettings
// default. Problems are logged before Repaired, while the bad values are still there to report.
NavBuildSettings NavMeshSettings::BuildSettings() const {
  NavBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.maxClimb = maxClimb;
  s.maxSlope = maxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  for (const auto& problem : s.Problems()) {
    Log::Error("NavMeshSettings on '{}': {}; using the default", Object().Path(), problem);
  }
  return s.Repaired();
}

}  // namespace trifront
