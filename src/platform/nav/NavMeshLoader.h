#pragma once
// One home for "load it if it was built before, else build it and keep it": the mesh cached
// under a name is used when it was built from the same geometry and settings; otherwise it
// is built and stored for next time.

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMesh.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace trifront {

class NavGeometry;

enum class NavMeshOrigin { None, Built, Cache };

struct NavMeshLoad {
  std::unique_ptr<NavMesh> mesh;  // null after logging when none could be made
  NavMeshOrigin origin = NavMeshOrigin::None;
  double milliseconds = 0;
};

class NavMeshLoader {
 public:
  // An empty folder: always build, never store. Threads: 0 picks from the machine's cores.
  NavMeshLoader(std::filesystem::path cacheFolder, int threads) : folder(std::move(cacheFolder)), threads(threads) {}

  NavMeshLoad Load(std::string_view name, const NavGeometry& geometry, const NavBuildSettings& settings) const;

 private:
  std::filesystem::path folder;
  int threads;
};

}  // namespace trifront
