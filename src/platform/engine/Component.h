#pragma once
// Components: the game's code, attached to scene objects.
//
// Lifecycle, in the order the engine calls it:
//   OnCreate       once, the first time the object is active in the hierarchy (objects that
//                  load inactive are not created until first activated). When a whole tree
//                  becomes active at once, every component of the tree is created before any
//                  is enabled, so OnCreate may publish itself for others' OnEnable.
//   OnEnable       each time the component becomes enabled on an active object.
//   OnStart        once, before the component's first frame update (at the start of the next
//                  frame, or before the update phase of this one).
//   OnFixedUpdate  every fixed step; OnUpdate every frame; OnLateUpdate after all updates.
//   OnTrigger*     when its object's colliders meet a trigger (physics layer).
//   OnDisable      when disabled, or when the object or an ancestor is deactivated, and
//                  before OnDestroy if it was enabled.
//   OnDestroy      when destroyed or when its scene is replaced, if it was created.
//
// Frame order: scene activation → pending starts → input → fixed steps (fixed updates,
// physics, trigger events) as many as the scaled time needs → updates → due delayed calls →
// resumed sequences → late updates → deferred destruction → render.
//
// Every class of which components are made has TRIFRONT_COMPONENT and TRIFRONT_REGISTER
// (Registry.h), naming its nearest registered base: AddComponent<T> refuses a class without
// them at compile time, and at start-up a subclass that runs without its own registration,
// two classes under one name, or a class that names a farther base stops the program with a
// message naming both classes. Only classes that override OnUpdate, OnFixedUpdate or
// OnLateUpdate are put on the frame's lists. Components never hold raw pointers across
// frames: use Handle<T>.
//
// Time (GetTime()) reads like fields; the game changes only the time scale, the fixed step and
// the longest counted frame, through setters that refuse values out of range. Engine
// operations that take an EngineKey are the engine's own; game code cannot call them.
//
// Sequences (Sequence.h): started by a component, they run their first step at once and end
// when they return, are stopped, or their object is deactivated or destroyed; disabling the
// component does not end them. `co_await Child()` runs a child in the parent's slot, stopped
// with it, and yields how it ended (SequenceStatus Done, Failed by `co_await Fail()` or an
// exception, Stopped by StopWhen); `co_await WaitUntil(pred, seconds)` resumes at whichever of
// the condition and the time comes first. Sequences take their parameters by value.
//
// Messages: SceneObject::Send(name, value) calls the operation of that name on each component
// of the object (content's form); Send(Hit{...}) hands a typed message (Message.h) to each
// component whose class, or a base, registered a receiver for it (type.Receive). Both reach
// disabled components too, nothing while the object is inactive, and check again before each
// receiver that the object is still active and not being destroyed and that the receiver is
// not being destroyed, so a handler that kills its object ends the delivery.
//
// Pools: copies of a prototype in Engine::Templates() are pooled. When such a copy is
// destroyed (at the end of the frame, after OnDisable and OnDestroy as always) and its tree
// still has the prototype's shape (no object or component added or removed), the engine
// keeps it: every component is destroyed and constructed afresh in place and every object
// and component gets a new handle, so old handles read null as for any destroyed object. The
// next Spawn of that prototype takes it, gives it the prototype's names, tags, transforms and
// field values (references inside pointed at the copy), and it goes through OnCreate,
// OnEnable and OnStart exactly as a new copy does. A component therefore never sees that it
// was pooled, provided it keeps no state outside itself that its destructor does not undo.
// Engine::Prewarm makes copies ahead; Engine::SetPoolLimit(prototype, 0) turns reuse off.
//
// Lookups: FindWithTag, FindAllWithTag, ObjectsWithTag and FindObjectsOfType (without
// includeInactive) read indexes the engine keeps as objects are activated, deactivated,
// retagged and destroyed: no walk of the scenes, no order among several matches.

#include "platform/engine/Handle.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TypeInfo.h"

#include <string_view>
#include <vector>

namespace trifront {

class Collider;
class Engine;
class Random;
class SceneObject;
class Transform;
class Time;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  using TrifrontSelf = Component;  // TRIFRONT_COMPONENT declares it in every registered class
  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const { return StaticType(); }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  SceneObject& Object() const { return *owner; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;
  HandleId Id() const { return handleId; }

  bool Enabled() const { return enabled; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  bool IsCreated() const { return created; }
  bool IsDestroying() const { return destroying; }

  // Lookups on this component's object and its children.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Shortcuts to the engine.
  Time& GetTime() const;
  Random& GetRandom() const;

  // Sequences owned by this component.
  SequenceId StartSequence(Sequence sequence, const char* name = "sequence");
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Calls of this component's own operations by name, in game time. The operation must take
  // no argument; an unknown name is logged and nothing is scheduled. Pending calls go on
  // while the object is inactive and end when it is destroyed.
  void CallLater(std::string_view operation, float delaySeconds);
  void CallRepeating(std::string_view operation, float firstDelaySeconds, float intervalSeconds);
  void CancelCall(std::string_view operation);
  void CancelAllCalls();
  bool IsCallPending(std::string_view operation) const;

  // Runs an operation of this component by name now. Returns false (and logs) when there is
  // no such operation or the argument does not fit it.
  bool Invoke(std::string_view operation, const Value& argument = {});

 private:
  friend class Engine;
  friend class ObjectIndex;
  friend class ObjectPools;
  friend class SceneObject;
  friend class Scheduler;
  friend class TreeCopy;

  SceneObject* owner = nullptr;
  HandleId handleId;
  bool enabled = true;
  bool created = false;
  bool started = false;
  bool live = false;        // OnEnable ran and OnDisable has not yet
  bool destroying = false;
  int updateSlot = -1, fixedSlot = -1, lateSlot = -1, startSlot = -1;
  int typeSlot = -1;  // in the engine's class index while its object is active in a live scene
  std::vector<Component*>* typeBucket = nullptr;  // that index's list of this class
  std::vector<uint32_t> ownedSequences;
  std::vector<uint32_t> ownedCalls;
};

}  // namespace trifront

#include "platform/engine/SceneObject.h"

namespace trifront {

template <class T>
T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace trifront
