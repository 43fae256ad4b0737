#pragma once
// Swapping a component of an object being built for one of a registered subclass, for the
// "as" of an override: { "component": "SoldierHealth", "as": "EnemyHealth", "fields": {...} }.
// The replacement takes the old component's place in the list (lookups that take the first
// of a class find it), every field value the two classes share and the enabled flag, and
// every reference to the old component inside `scope` is pointed at the replacement.

#include "platform/engine/Handle.h"

#include <string>

namespace trifront {

class Component;
class SceneObject;
struct TypeInfo;

class ComponentSwap {
 public:
  // The replacement, or `old` itself when it already is of class `as`. Null with the reason in
  // `error` when `as` is not a class derived from old's that can be created. `scope` holds
  // every component that may refer to `old` (the instance the override belongs to); none of
  // it may have been created yet.
  static Component* Swap(Component& old, const TypeInfo& as, SceneObject& scope, std::string& error);

 private:
  static void PointAt(SceneObject& scope, HandleId from, HandleId to);
};

}  // namespace trifront
