#include "platform/content/FolderSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace trifront {

namespace fs = std::filesystem;

FolderSource::FolderSource(fs::path r) : root(std::move(r)) {}

std::optional<std::string> FolderSource::Read(std::string_view file) const {
  const fs::path path = root / fs::path(file);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::vector<std::string> FolderSource::List(std::string_view folder) const {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path dir = root / fs::path(folder);
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
    out.push_back(fs::relative(it->path(), root, ec).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace trifront
