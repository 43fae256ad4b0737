/*
 * Serves content from a name-to-text map that the constructor or Set fills, so reading needs no
 * disk.
 */
#pragma once
// Content files held in memory, for tests and the fuzzer.

#include "platform/content/ContentSource.h"

#include <map>

namespace trifront {

class MemorySource : public ContentSource {
 public:
  MemorySource() = default;
  explicit MemorySource(std::map<std::string, std::string, std::less<>> files) : files(std::move(files)) {}

  void Set(std::string file, std::string text) { files[std::move(file)] = std::move(text); }

  std::optional<std::string> Read(std::string_view file, std::string& why) const override;
  std::vector<std::string> List(std::string_view folder) const override;
  std::string Describe() const override { return "(memory)"; }

 private:
  // The transparent std::less<> lets Read call find with a string_view, without building a
  // std::string for the lookup.
  std::map<std::string, std::string, std::less<>> files;
};

}  // namespace trifront
