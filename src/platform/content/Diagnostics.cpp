/*
 * Collects content errors, keeping one copy of each for the log while counting every report.
 */
#include "platform/content/Diagnostics.h"

#include "platform/engine/Log.h"

namespace trifront {

std::string ContentError::Format(std::string_view folder) const {
  // With folder "content", this gives "content/config.json: /tags: reason"; empty parts are left
  // out.
  std::string out = folder.empty() ? file : std::string(folder) + "/" + file;
  if (!jsonPath.empty()) out += ": " + jsonPath;
  return out + ": " + reason;
}

void Diagnostics::Add(ContentError error) {
  // Counted before the duplicate test, so a caller comparing counts still sees a failure when the
  // same error was reported earlier.
  ++reported;
  if (!seen.insert(error.Format()).second) return;
  errors.push_back(std::move(error));
}

void Diagnostics::Add(std::string file, std::string jsonPath, std::string reason) {
  Add(ContentError{std::move(file), std::move(jsonPath), std::move(reason)});
}

void Diagnostics::Append(const std::vector<ContentError>& more) {
  for (const ContentError& e : more) Add(e);
}

void Diagnostics::LogAll(std::string_view folder) const {
  for (const ContentError& e : errors) Log::Error("{}", e.Format(folder));
}

}  // namespace trifront
