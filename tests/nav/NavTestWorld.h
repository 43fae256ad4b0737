#pragma once
// Small worlds for the navigation tests.
//
// The walled room: a 30 m square floor centred on the origin, split by a wall 1 m thick
// along x = 0 from the south edge (z = -15) to z = kWallEndZ, so that going from west to east
// means walking round the wall's north end. A 6 m square island lies apart, 40 m east.

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

#include <memory>

namespace trifront::testing {

inline constexpr float kWallEndZ = 9.0f;
inline constexpr float kWallHalfThickness = 0.5f;
inline const Vec3 kWest{-8, 0, 0};
inline const Vec3 kEast{8, 0, 0};
inline const Vec3 kIsland{40, 0, 0};

NavGeometry WalledRoom();
// Builds a mesh of `geometry`, failing the test when none comes out.
std::unique_ptr<NavMesh> BuildMesh(const NavGeometry& geometry, const NavBuildSettings& settings = {});
// True when the segment from a to b passes through the wall.
bool CrossesWall(const Vec3& a, const Vec3& b);

}  // namespace trifront::testing
