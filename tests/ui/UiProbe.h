#pragma once
// A component whose operations journal their calls, for binding UI events to in tests.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront::testing {

class UiProbe : public Component {
  TRIFRONT_COMPONENT(UiProbe)
 public:
  std::vector<std::string> calls;

  void Clicked() { calls.push_back("clicked"); }
  void Pressed() { calls.push_back("pressed"); }
  void Released() { calls.push_back("released"); }
  void Flag(bool on) { calls.push_back(on ? "flag true" : "flag false"); }
  void Amount(float v) { calls.push_back("amount " + std::to_string(v)); }
  void Words(std::string s) { calls.push_back("words " + s); }

  // A binding of one of these operations for an event field.
  EventBinding Bind(const std::string& operation, Value argument = {}) {
    return {ObjectHandle(&Object()), "UiProbe", operation, std::move(argument)};
  }
};

}  // namespace trifront::testing
