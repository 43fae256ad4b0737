/*
 * Keeps one journal for the whole process, which every Recorder appends to, and filters it for
 * tests that compare lifecycle order.
 */
#include "support/Recorder.h"

namespace trifront::testing {

TRIFRONT_REGISTER(Recorder, Component) {
  type.Field("label", &Recorder::label);
  type.Operation("Ping", &Recorder::Ping);
  type.Operation("Hit", &Recorder::Hit);
}

std::vector<std::string>& Recorder::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> Lifecycle(const std::string& label) {
  std::vector<std::string> out;
  for (const auto& line : Recorder::Journal()) {
    // Splits at the first colon, so a label must not contain one: "a:b:start" would be read as
    // label "a" and call "b:start".
    const auto colon = line.find(':');
    const std::string what = line.substr(colon + 1);
    if (what == "update" || what == "fixed" || what == "late") continue;
    if (label.empty() || line.substr(0, colon) == label) out.push_back(label.empty() ? line : what);
  }
  return out;
}

}  // namespace trifront::testing
