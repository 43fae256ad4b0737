#pragma once
// Events that content binds to operations, such as a button's click calling
// MainMenuManager.OnEnvSelection(2). Each binding names a target object, a component class
// on it and one of that class's operations, with the argument to pass.

#include "platform/engine/Handle.h"
#include "platform/engine/Value.h"

#include <string>
#include <vector>

namespace trifront {

struct EventBinding {
  ObjectHandle target;
  std::string component;  // registered class name
  std::string operation;
  Value argument;  // none: the event's own value, if it has one (a toggle's state)
};

struct Event {
  std::vector<EventBinding> bindings;

  // Calls every binding in order. A target that is gone or lacks the component is skipped
  // with a logged error; other bindings still run.
  void Invoke() const { Invoke(Value{}); }
  // Also hands `value` (a slider's value, a toggle's state, a field's text) to every binding
  // that names no argument of its own (content marks such a binding "dynamic").
  void Invoke(const Value& value) const;
  bool Empty() const { return bindings.empty(); }
};

}  // namespace trifront
