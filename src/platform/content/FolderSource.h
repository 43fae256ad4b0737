/*
 * Serves the ContentSource interface from one root folder: the paths given to Read and List are
 * joined to it, and Describe returns it as text.
 */
#pragma once
// Content files in a folder on disk.

#include "platform/content/ContentSource.h"

#include <filesystem>

namespace trifront {

class FolderSource : public ContentSource {
 public:
  explicit FolderSource(std::filesystem::path root);

  std::optional<std::string> Read(std::string_view file, std::string& why) const override;
  std::vector<std::string> List(std::string_view folder) const override;
  std::string Describe() const override { return root.string(); }

 private:
  std::filesystem::path root;
};

}  // namespace trifront
