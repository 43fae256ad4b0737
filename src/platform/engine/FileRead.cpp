/*
 * Opens the path once and makes the checks on that descriptor, so the file examined is the file
 * read even if the path is replaced meanwhile. The size check refuses an oversized file early; the
 * read loop then counts the bytes itself, since the reported size may be out of date. Failures
 * leave through one lambda that sets status and reason and drops partial bytes.
 */
#include "platform/engine/FileRead.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trifront {

namespace {

// Picks the largest unit that divides the size exactly, so a message never rounds: 16777216 gives
// "16 MiB", 1536 gives "1536 bytes".
std::string Size(size_t bytes) {
  if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
  if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KiB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileRead FileRead::Whole(const std::filesystem::path& path, size_t maxBytes) {
  FileRead out;
  auto fail = [&](Status status, std::string why) {
    out.status = status;
    out.error = std::move(why);
    out.bytes.clear();
    return std::move(out);
  };
  // Non-blocking, so that opening a pipe with no writer returns at once instead of waiting.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) {
    const int err = errno;
    if (err == ENOENT) return fail(Status::Missing, "it does not exist");
    return fail(Status::Failed, std::strerror(err));
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return fail(Status::Failed, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail(Status::NotRegular, "it is a folder");
  if (!S_ISREG(info.st_mode)) return fail(Status::NotRegular, "it is not a regular file");
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    return fail(Status::TooLarge, "it is larger than " + Size(maxBytes));
  }
  out.bytes.resize(static_cast<size_t>(info.st_size));
  size_t have = 0;
  // The file may grow while it is read: one byte past the limit is enough to refuse it.
  while (true) {
    if (have == out.bytes.size()) {
      if (have > maxBytes) return fail(Status::TooLarge, "it is larger than " + Size(maxBytes));
      // The buffer is full even when the reported size was right, as only a read that returns 0
      // proves the end. It doubles, from at least 4096, but stops at one past the limit: with a
      // limit of 10000 and 6000 bytes held it grows to 10001.
      out.bytes.resize(std::min(maxBytes + 1, std::max<size_t>(have * 2, 4096)));
    }
    const ssize_t n = ::read(file.fd, out.bytes.data() + have, out.bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(Status::Failed, std::strerror(errno));
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > maxBytes) return fail(Status::TooLarge, "it is larger than " + Size(maxBytes));
  out.bytes.resize(have);
  out.status = Status::Ok;
  return out;
}

}  // namespace trifront
