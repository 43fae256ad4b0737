#pragma once
// Reads a whole file the game cannot trust (content, scripts, caches, service records): only
// a regular file is read, never a pipe or a device, which could block the start or never
// end, and never more than a limit, so a huge file is refused before it is read.

#include <cstddef>
#include <filesystem>
#include <string>

namespace trifront {

struct FileRead {
  enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };

  Status status = Status::Failed;
  std::string bytes;  // Ok: the file's contents
  std::string error;  // otherwise: why, such as "it is a folder" or "larger than 16 MiB"

  explicit operator bool() const { return status == Status::Ok; }

  static FileRead Whole(const std::filesystem::path& path, size_t maxBytes);
};

}  // namespace trifront
