/*
 * Tries the candidate folders in order, treating a filesystem error as a miss.
 */
#include "app/ContentFolder.h"

#include <filesystem>
#include <system_error>

namespace trifront {

namespace fs = std::filesystem;

std::string ContentFolder(const AppOptions& options) {
  if (!options.contentDir.empty()) return options.contentDir;
  std::error_code ec;
  if (fs::is_directory(TRIFRONT_CONTENT_DIR, ec)) return TRIFRONT_CONTENT_DIR;
  const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "content";
  // A failed link read would leave a bare "content", relative to the working directory, so ec is
  // tested first.
  if (!ec && fs::is_directory(beside, ec)) return beside.string();
  return TRIFRONT_CONTENT_DIR;  // missing: the loader names it in its error
}

}  // namespace trifront
