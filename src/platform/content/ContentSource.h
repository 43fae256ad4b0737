#pragma once
// Where content files come from: the content folder on disk, or files held in memory (tests
// and the fuzzer). Files are named relative to the content root with '/' separators, such as
// "scenes/MainMenu.json".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

class ContentSource {
 public:
  virtual ~ContentSource() = default;
  // The file's text; nothing when it does not exist or cannot be read.
  virtual std::optional<std::string> Read(std::string_view file) const = 0;
  // Every ".json" file below the folder ("scenes", "templates"), sorted by name.
  virtual std::vector<std::string> List(std::string_view folder) const = 0;
  // How error lines name the root (a folder path, or a label).
  virtual std::string Describe() const = 0;
};

}  // namespace trifront
