#pragma once
// Built navigation meshes kept on disk, one file per scene, so that loading a scene again
// does not rebuild its mesh. A file is used only when its key (a hash of the geometry, the
// build settings and the file format) matches and its checksum holds; otherwise the caller
// rebuilds and stores a fresh one.

#include "platform/nav/NavMeshData.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trifront {

class NavGeometry;

class NavMeshCache {
 public:
  // An empty folder turns the cache off.
  explicit NavMeshCache(std::filesystem::path folder) : folder(std::move(folder)) {}

  // $TRIFRONT_CACHE/nav, else $XDG_CACHE_HOME/trifront/nav, else ~/.cache/trifront/nav;
  // empty when none of them is set.
  static std::filesystem::path DefaultFolder();

  // The key of a mesh built from this geometry with these settings by this version.
  static uint64_t KeyFor(const NavGeometry& geometry, const NavBuildSettings& settings);

  const std::filesystem::path& Folder() const { return folder; }
  bool Enabled() const { return !folder.empty(); }
  std::filesystem::path FileFor(std::string_view name) const;

  // The mesh stored under `name` for `key`. A missing file is quiet; a file that is
  // damaged or was built from something else is logged and not used.
  std::optional<NavMeshData> Load(std::string_view name, uint64_t key) const;
  // Replaces the file under `name` (written aside, then renamed, so a crash never leaves
  // half a file). Logs and returns false when the folder cannot be written.
  bool Store(std::string_view name, uint64_t key, const NavMeshData& data) const;

 private:
  std::filesystem::path folder;
};

}  // namespace trifront
