#pragma once
// Copies of templates kept for reuse, one pool per prototype. A copy that has ended (every
// component disabled and destroyed, the tree taken out of its scene) is renewed as it goes
// in: each component is destroyed and made afresh in place, and every object and component
// gets a new handle, so old handles read null at once. Spawning takes a renewed copy of the
// prototype's shape when there is one. Engine-internal.

#include "platform/engine/Handle.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace trifront {

class SceneObject;

class ObjectPools {
 public:
  static constexpr size_t kDefaultLimit = 128;  // copies kept per template unless set

  // A renewed copy of the prototype, or null when its pool has none of its shape.
  std::unique_ptr<SceneObject> Take(const SceneObject& prototype);
  // Keeps a copy that has ended, or lets it go (freed) when it is no template's copy, its
  // prototype is gone, its tree has changed shape or its pool is full.
  void Give(std::unique_ptr<SceneObject> copy);

  void SetLimit(const SceneObject& prototype, size_t limit);
  size_t Limit(const SceneObject& prototype) const;
  size_t Count(const SceneObject& prototype) const;
  void Clear() { pools.clear(); }

 private:
  struct Pool {
    std::vector<std::unique_ptr<SceneObject>> free;
    size_t limit = kDefaultLimit;
  };
  static bool Renewable(const SceneObject& o);
  static void Renew(SceneObject& o);

  std::unordered_map<HandleId, Pool> pools;  // by prototype
};

}  // namespace trifront
