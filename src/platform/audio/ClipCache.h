#pragma once
// Synthesized clips kept on disk, one file per clip, so that a program run again reads its
// clips instead of making them once more. A file is used only when its key matches (the clip's
// name and level, the file format and the program's build identity: other code may make other
// samples) and its checksum holds, so what is read is exactly what the recipe would make.
// Otherwise the caller synthesizes and stores a fresh one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace trifront {

class ClipCache {
 public:
  // An empty folder turns the cache off.
  explicit ClipCache(std::filesystem::path folder) : folder(std::move(folder)) {}

  // CacheFolder("clips"); empty when no cache folder is set.
  static std::filesystem::path DefaultFolder();
  // The key of a clip made by this program; 0 (never stored) when the program carries no
  // build identity to tell its samples from another build's.
  static uint64_t KeyFor(std::string_view name, float peak);

  bool Enabled() const { return !folder.empty(); }
  std::filesystem::path FileFor(std::string_view name) const;

  // The samples stored under `name` for `key`. A missing file is quiet; one another build
  // made is noted; a damaged one is logged as an error. All of these return nothing.
  std::optional<std::vector<float>> Load(std::string_view name, uint64_t key) const;
  // Replaces the file under `name` (written aside, then renamed). Logs and returns false
  // when the folder cannot be written; returns false quietly when the cache is off or the
  // key is 0.
  bool Store(std::string_view name, uint64_t key, const std::vector<float>& samples) const;

 private:
  std::filesystem::path folder;
};

}  // namespace trifront
