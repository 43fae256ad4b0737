#pragma once
// The one depth-first walk of an object tree that the engine's tree operations share
// (activation, deactivation, marking for destruction, lookups over every object).
// Engine-internal.

#include "platform/engine/SceneObject.h"

#include <vector>

namespace trifront {

enum class WalkOrder {
  Forward,   // parents before children, siblings first to last
  Mirrored,  // parents before children, siblings last to first: read backwards, it gives
             // children before parents with siblings first to last
};

// Calls visit(object) from root down; its subtree is walked only when visit returns true.
// `stack` is the caller's scratch (left empty). visit may change flags of the objects but not
// add or remove children of those not yet visited.
template <class Visit>
void WalkTree(SceneObject& root, WalkOrder order, std::vector<SceneObject*>& stack, Visit&& visit) {
  stack.push_back(&root);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!visit(*o)) continue;
    const auto& kids = o->Children();
    if (order == WalkOrder::Forward) {
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    } else {
      for (const auto& kid : kids) stack.push_back(kid.get());
    }
  }
}

}  // namespace trifront
