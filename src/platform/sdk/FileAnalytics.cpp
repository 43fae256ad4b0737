#include "platform/sdk/FileAnalytics.h"

#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace trifront {

namespace {
// UTC, to the millisecond: lines from different runs sort by time.
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return fmt::format("{}.{:03}Z", text, ms);
}

bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& error) {
  std::FILE* f = std::fopen(file.c_str(), "a");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  const bool wrote = std::fputs(line.c_str(), f) >= 0 && std::fputc('\n', f) != EOF;
  const int wroteErrno = errno;
  const bool closed = std::fclose(f) == 0;
  if (!wrote || !closed) {
    error = std::strerror(wrote ? errno : wroteErrno);
    return false;
  }
  return true;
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
