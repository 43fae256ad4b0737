/*
 * The part of a component that is the same for every class: its handle, its enabled switch, and
 * its access to sequences, delayed calls and named operations. Most methods check the component's
 * state or look the operation up in its type information, then pass the work to the engine or its
 * scheduler. They reach both through the owner, so a component must be attached to an object
 * before they are used.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace trifront {

const TypeInfo& Component::StaticType() {
  // The first call registers the type; later calls return the same registered object.
  static const TypeInfo& info = [] () -> TypeInfo& {
    auto t = std::make_unique<TypeInfo>();
    t->name = "Component";
    t->cppType = &typeid(Component);
    return ComponentRegistry::Global().Add(std::move(t));
  }();
  return info;
}

// The handle lives exactly as long as the object: the destructor releases it, after which old
// handles read null.
Component::Component() { handleId = HandleTable::Register(this); }

Component::~Component() { HandleTable::Release(handleId); }

Transform& Component::GetTransform() const { return owner->GetTransform(); }
Engine& Component::GetEngine() const { return owner->GetEngine(); }
Time& Component::GetTime() const { return owner->GetEngine().GetTime(); }
Random& Component::GetRandom() const { return owner->GetEngine().GetRandom(); }

void Component::SetEnabled(bool on) {
  if (enabled == on) return;
  enabled = on;
  // Before creation or on an inactive object only the flag changes; Engine::Activate reads it when
  // the object becomes active.
  if (!created || !owner->ActiveInHierarchy()) return;
  if (on) {
    GetEngine().EnableComponent(*this, {});
  } else {
    GetEngine().DisableComponent(*this, {});
  }
}

bool Component::IsActiveAndEnabled() const { return live; }

SequenceId Component::StartSequence(Sequence sequence, const char* name) {
  // Deactivation is what ends sequences, so one started on an inactive object would miss its end.
  if (!owner->ActiveInHierarchy() || destroying) {
    Log::Error("{} on '{}': sequence '{}' not started, {}", Type().name, owner->Path(), name,
               destroying ? "the component is being destroyed" : "the object is inactive");
    return {};
  }
  return GetEngine().GetScheduler().Start(std::move(sequence), this, name);
}

void Component::StopSequence(SequenceId id) {
  if (owner) GetEngine().GetScheduler().Stop(id);
}

void Component::StopAllSequences() { GetEngine().GetScheduler().StopAll(*this); }

namespace {
// Shared check of both delayed forms. An operation with an argument is refused because a delayed
// call carries no value to give it.
const OperationInfo* CallableOperation(const Component& c, std::string_view operation) {
  const OperationInfo* op = c.Type().FindOperation(operation);
  if (!op) {
    Log::Error("{} on '{}' has no operation '{}' to call", c.Type().name, c.Object().Path(), operation);
    return nullptr;
  }
  if (op->arg != ArgKind::None) {
    Log::Error("{} on '{}': operation '{}' takes {} and cannot be called by name", c.Type().name,
               c.Object().Path(), operation, ArgKindName(op->arg));
    return nullptr;
  }
  return op;
}
}  // namespace

void Component::CallLater(std::string_view operation, float delaySeconds) {
  if (const OperationInfo* op = CallableOperation(*this, operation)) {
    // An interval of 0 marks a single call, which is why CallRepeating accepts only intervals
    // above 0.
    GetEngine().GetScheduler().CallLater(*this, *op, delaySeconds, 0);
  }
}

void Component::CallRepeating(std::string_view operation, float firstDelaySeconds, float intervalSeconds) {
  if (intervalSeconds <= 0) {
    Log::Error("{} on '{}': repeated call '{}' needs an interval above 0, got {}", Type().name,
               owner->Path(), operation, intervalSeconds);
    return;
  }
  if (const OperationInfo* op = CallableOperation(*this, operation)) {
    GetEngine().GetScheduler().CallLater(*this, *op, firstDelaySeconds, intervalSeconds);
  }
}

void Component::CancelCall(std::string_view operation) { GetEngine().GetScheduler().Cancel(*this, operation); }
void Component::CancelAllCalls() { GetEngine().GetScheduler().CancelAll(*this); }
bool Component::IsCallPending(std::string_view operation) const {
  return GetEngine().GetScheduler().IsPending(*this, operation);
}

bool Component::Invoke(std::string_view operation, const Value& argument) {
  const OperationInfo* op = Type().FindOperation(operation);
  if (!op) {
    Log::Error("{} on '{}' has no operation '{}'", Type().name, owner->Path(), operation);
    return false;
  }
  // The fit is checked only for operations that take an argument; a value given to one that takes
  // none does not stop the call.
  if (op->arg != ArgKind::None && !argument.FitsAs(op->arg)) {
    Log::Error("{} on '{}': operation '{}' takes {}, was given {}", Type().name, owner->Path(), operation,
               ArgKindName(op->arg), argument.Describe());
    return false;
  }
  op->invoke(*this, argument);
  return true;
}

}  // namespace trifront
