/*
 * Reads content files below a root folder and lists the .json entries of one of its subfolders.
 * List gives names relative to the root, which is the form Read expects.
 */
#include "platform/content/FolderSource.h"

#include "platform/engine/FileRead.h"

#include <algorithm>
#include <system_error>

namespace trifront {

namespace fs = std::filesystem;

namespace {
// Far above any scene written by hand; a bigger file is refused before it is read.
constexpr size_t kMaxFileBytes = size_t(16) << 20;
}  // namespace

FolderSource::FolderSource(fs::path r) : root(std::move(r)) {}

std::optional<std::string> FolderSource::Read(std::string_view file, std::string& why) const {
  FileRead read = FileRead::Whole(root / fs::path(file), kMaxFileBytes);
  if (!read) {
    why = read.status == FileRead::Status::Missing ? "the file is missing" : "cannot read the file: " + read.error;
    return std::nullopt;
  }
  return std::move(read.bytes);
}

std::vector<std::string> FolderSource::List(std::string_view folder) const {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path dir = root / fs::path(folder);
  // The error_code overloads keep a missing folder from throwing: the loop ends at once and the
  // list is empty.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    if (it->is_directory(ec)) it.disable_recursion_pending();
    out.push_back(it->path().lexically_relative(root).generic_string());
  }
  // Directory iteration has no fixed order, so sorting keeps the result the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace trifront
