#pragma once
// Where a navigation mesh would have a walker stand inside a closed solid.

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

#include <vector>

namespace trifront::testing {

// The ends and middles of the mesh's polygon edges whose standing room (a little above the
// surface) lies inside one of `solids`; empty when the mesh keeps out of them all.
inline std::vector<Vec3> MeshPointsInsideSolids(const NavMesh& mesh, const std::vector<NavSolid>& solids) {
  constexpr float kStandingRoom = 0.3f;  // above the polygon, past the voxels' rounding
  constexpr float kMargin = 0.05f;
  NavDebugLines lines;
  mesh.AppendDebugLines(lines);
  std::vector<Vec3> inside;
  auto check = [&](const Vec3& p) {
    for (const NavSolid& s : solids) {
      if (s.Contains(p + Vec3(0, kStandingRoom, 0), kMargin)) {
        inside.push_back(p);
        return;
      }
    }
  };
  for (const auto* edges : {&lines.edges, &lines.boundaries}) {
    for (size_t i = 0; i + 1 < edges->size(); i += 2) {
      check((*edges)[i]);
      check(((*edges)[i] + (*edges)[i + 1]) * 0.5f);
    }
  }
  return inside;
}

}  // namespace trifront::testing
