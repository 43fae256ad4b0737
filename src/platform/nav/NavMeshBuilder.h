#pragma once
// Builds the tiles of a navigation mesh from world-space triangles with Recast. Tiles are
// independent, so they are built side by side on worker threads; the result is the same for
// any number of threads.

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMeshData.h"

#include <string>

namespace trifront {

class NavGeometry;

class NavMeshBuilder {
 public:
  explicit NavMeshBuilder(const NavBuildSettings& settings) : settings(settings) {}

  // Worker threads; 0 picks from the machine's cores.
  void SetThreads(int count) { threads = count; }

  // Returns false and sets `error` when the settings cannot be built or no walkable surface
  // comes out of the geometry.
  bool Build(const NavGeometry& geometry, NavMeshData& out, std::string& error) const;

 private:
  NavBuildSettings settings;
  int threads = 0;
};

}  // namespace trifront
