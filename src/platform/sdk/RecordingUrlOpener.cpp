/*
 * Checks each URL with Reject, where a non-empty reason means refusal, and keeps accepted ones in
 * call order.
 */
#include "platform/sdk/RecordingUrlOpener.h"

#include "platform/engine/Log.h"

namespace trifront {

bool RecordingUrlOpener::Open(std::string_view url) {
  if (const std::string why = Reject(url); !why.empty()) {
    Log::Error("open url '{}': {}", url, why);
    return false;
  }
  opened.emplace_back(url);
  Log::Info("open url '{}' (headless: recorded, not opened)", url);
  return true;
}

}  // namespace trifront
