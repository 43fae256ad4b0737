/*
 * Resolves each binding to a live component at the moment of the call, by weak handle and then by
 * class name, and leaves it to that component to run the operation.
 */
#include "platform/engine/Event.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace trifront {

void Event::Invoke(const Value& value) const {
  // Copy: a handler may rebind the event it was called from.
  const std::vector<EventBinding> calls = bindings;
  for (const EventBinding& b : calls) {
    SceneObject* target = b.target.Get();
    if (!target) {
      Log::Error("event binding {}.{}: its target object is gone", b.component, b.operation);
      continue;
    }
    Component* handler = nullptr;
    for (const auto& c : target->Components()) {
      // Only the exact class name matches, and the first match that is not being destroyed takes
      // the call.
      if (!c->IsDestroying() && c->Type().name == b.component) {
        handler = c.get();
        break;
      }
    }
    if (!handler) {
      Log::Error("event binding on '{}': no {} component to call {}", target->Path(), b.component, b.operation);
      continue;
    }
    handler->Invoke(b.operation, b.argument.IsNone() ? value : b.argument);
  }
}

}  // namespace trifront
