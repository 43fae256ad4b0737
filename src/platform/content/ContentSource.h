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
  // The file's text; nothing, with the reason in `why`, when it does not exist or cannot be
  // read (a folder, a pipe or device, a file too large to be content).
  virtual std::optional<std::string> Read(std::string_view file, std::string& why) const = 0;
  // Every entry named "*.json" below the folder ("scenes", "templates"), sorted by name,
  // whatever it is, so that one that cannot be read is reported rather than skipped.
  virtual std::vector<std::string> List(std::string_view folder) const = 0;
  // How error lines name the root (a folder path, or a label).
  virtual std::string Describe() const = 0;
};

}  // namespace trifront
