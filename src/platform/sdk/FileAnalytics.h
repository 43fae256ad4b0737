#pragma once
// Analytics of this build: every event is appended as one JSON line to a file beside the
// profile (analytics.jsonl). A write that fails is logged and the game goes on.
//
//   {"time":"2024-05-01T12:00:00.250Z","event":"progression","status":"Start","text":"Solo Match Completed"}

#include "platform/sdk/Analytics.h"

#include <filesystem>

namespace trifront {

class FileAnalytics final : public Analytics {
 public:
  explicit FileAnalytics(std::filesystem::path file);

  void Initialise() override;
  bool IsInitialised() const override { return initialised; }
  void ProgressionEvent(ProgressionStatus status, std::string_view text) override;

  const std::filesystem::path& File() const { return file; }
  size_t EventsWritten() const { return written; }

 private:
  std::filesystem::path file;
  bool initialised = false;
  size_t written = 0;
};

}  // namespace trifront
