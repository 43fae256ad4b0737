/*
 * Turns each progression event into a JSON object and appends it as one line, opening and closing
 * the file each time so that no handle is held between events. Initialise has to come first,
 * because an event before it is logged and dropped. The written count rises only after both the
 * write and the close succeed.
 */
#include "platform/sdk/FileAnalytics.h"

#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trifront {

namespace {
// UTC, to the millisecond: lines from different runs sort by time.
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder is the part below a second: 1714564800250 ms leaves 250, printed as .250, and a
  // remainder of 5 is padded to .005.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return fmt::format("{}.{:03}Z", text, ms);
}

// Appends to a regular file only: opening a pipe or a device could block the game or never
// take the line, so those are refused at once.
bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& error) {
  // O_APPEND puts each write at the file's current end, and O_NONBLOCK makes opening a pipe that
  // has no reader fail instead of wait.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  // The check uses the open descriptor, not the path, so the file tested is the file written.
  if (ok && !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    ::close(fd);
    return false;
  }
  const std::string text = line + "\n";
  size_t done = 0;
  // write may take only part of the text, so the loop resumes at done; an interrupted call is
  // simply retried.
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += size_t(n);
  }
  if (!ok) error = std::strerror(errno);
  // close can report a late write error, but it must not replace the message of an earlier
  // failure.
  if (::close(fd) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  return ok;
}
}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined: return "Undefined";
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Undefined";
}

FileAnalytics::FileAnalytics(std::filesystem::path f) : file(std::move(f)) {}

void FileAnalytics::Initialise() {
  if (initialised) return;
  initialised = true;
  Log::Info("analytics: writing events to {}", file.string());
}

void FileAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view text) {
  if (!initialised) {
    Log::Info("analytics: progression event '{}' before initialisation is dropped", text);
    return;
  }
  // ordered_json keeps the keys in this order, where plain json would sort them by name.
  const nlohmann::ordered_json event = {
      {"time", UtcNow()},
      {"event", "progression"},
      {"status", ProgressionStatusName(status)},
      {"text", text},
  };
  // Text that is not UTF-8 is kept with replacement characters rather than lost.
  const std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::string error;
  if (!AppendLine(file, line, error)) {
    Log::Error("analytics: cannot append to {}: {}; the event is lost", file.string(), error);
    return;
  }
  ++written;
}

}  // namespace trifront
