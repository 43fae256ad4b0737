/*
 * Looks files up by exact name in an in-memory map and lists the JSON names below a folder.
 */
#include "platform/content/MemorySource.h"

namespace trifront {

std::optional<std::string> MemorySource::Read(std::string_view file, std::string& why) const {
  auto it = files.find(file);
  if (it == files.end()) {
    why = "the file is missing";
    return std::nullopt;
  }
  return it->second;
}

std::vector<std::string> MemorySource::List(std::string_view folder) const {
  const std::string prefix = std::string(folder) + "/";
  std::vector<std::string> out;
  for (const auto& [name, text] : files) {
    // The slash in the prefix keeps "ui" from matching "uikit/a.json", while "ui/menu/a.json"
    // still counts.
    if (name.starts_with(prefix) && name.ends_with(".json")) out.push_back(name);
  }
  return out;  // the map keeps them sorted
}

}  // namespace trifront
