#pragma once
// Copies of prototype trees with their field values: a fresh tree, or a pooled one of the
// same shape given the prototype's values again. References to objects and components
// inside the prototype are pointed at their copies; references outside it are kept.
// Engine-internal: the copies are not linked anywhere and have no lifecycle yet.

#include "platform/engine/Handle.h"
#include "platform/engine/Scratch.h"

#include <memory>
#include <utility>
#include <vector>

namespace trifront {

class Component;
class Engine;
class SceneObject;

class TreeCopy {
 public:
  explicit TreeCopy(Engine& engine) : engine(engine) {}

  std::unique_ptr<SceneObject> Clone(const SceneObject& prototype);
  // `tree` has the prototype's shape and freshly made components.
  void Refill(SceneObject& tree, const SceneObject& prototype);
  // The same objects and component classes, in the same places, as a copy of the prototype.
  static bool SameShape(const SceneObject& tree, const SceneObject& prototype);

 private:
  using Remap = std::vector<std::pair<HandleId, HandleId>>;  // prototype's id, copy's id
  std::unique_ptr<SceneObject> CloneNode(const SceneObject& src, Remap& remap, std::vector<Component*>& copies);
  void RefillNode(SceneObject& dst, const SceneObject& src, Remap& remap, std::vector<Component*>& copies);
  static void CopyObject(SceneObject& dst, const SceneObject& src, Remap& remap);
  static void CopyComponent(Component& dst, const Component& src, Remap& remap, std::vector<Component*>& copies);
  static void PointInside(Remap& remap, const std::vector<Component*>& copies);

  Engine& engine;
  Scratch<std::pair<HandleId, HandleId>> remaps;
  Scratch<Component*> copied;
};

}  // namespace trifront
