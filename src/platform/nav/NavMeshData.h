#pragma once
// A built navigation mesh as plain bytes: the tiles Recast made and the grid they sit on.
// This is what the disk cache stores and what a NavMesh is made from.

#include "platform/engine/Math.h"
#include "platform/nav/NavBuildSettings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trifront {

struct NavMeshData {
  NavBuildSettings settings;  // what the tiles were built for
  Vec3 origin{0, 0, 0};       // corner of tile (0, 0), metres
  float tileWidth = 0;        // metres along x and z
  int maxTiles = 0;           // tile slots of the grid
  int maxPolysPerTile = 0;
  std::vector<std::vector<unsigned char>> tiles;  // one Detour tile each

  size_t ByteSize() const {
    size_t n = 0;
    for (const auto& t : tiles) n += t.size();
    return n;
  }
};

}  // namespace trifront
