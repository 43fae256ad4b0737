#pragma once
// How a navigation mesh is built: the agent it is built for and the voxel size of the build.

#include <cstdint>
#include <string>
#include <vector>

namespace trifront {

struct NavBuildSettings {
  float agentRadius = 0.5f;   // metres the mesh keeps from walls [> 0]
  float agentHeight = 2.0f;   // metres of headroom an agent needs [> 0]
  float maxClimb = 0.4f;      // metres of step an agent walks up or down [>= 0]
  float maxSlope = 45.0f;     // steepest walkable slope, degrees [0, 90)
  float cellSize = 0.3f;      // horizontal voxel size, metres [> 0]; finer is slower to build
  float cellHeight = 0.2f;    // vertical voxel size, metres [> 0]
  int tileSize = 128;         // voxels along a tile's side [16, 1024]

  // Each problem as "field value: reason"; empty when the settings can be built.
  std::vector<std::string> Problems() const;
  // Replaces every field with a problem by its default, so a bad value cannot stop a build.
  NavBuildSettings Repaired() const;
  uint64_t Hash() const;
};

}  // namespace trifront
