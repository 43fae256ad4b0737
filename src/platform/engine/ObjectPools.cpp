/*
 * Recycles ended template copies: Give vets and renews a copy and files it under its prototype's
 * id, and Take pops the newest one that still fits. A copy turned away on either path is freed by
 * its unique_ptr. The tree must already be inactive when it is given, which Renew asserts for each
 * object.
 */
#include "platform/engine/ObjectPools.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TreeCopy.h"

#include <cassert>
#include <typeinfo>

namespace trifront {

std::unique_ptr<SceneObject> ObjectPools::Take(const SceneObject& prototype) {
  auto it = pools.find(prototype.Id());
  if (it == pools.end()) return nullptr;
  auto& free = it->second.free;
  // A copy that no longer fits is freed at the end of its pass, so outdated ones drain out until
  // one fits or the pool is empty.
  while (!free.empty()) {
    std::unique_ptr<SceneObject> copy = std::move(free.back());
    free.pop_back();
    // The prototype may have changed since the copy was made.
    if (TreeCopy::SameShape(*copy, prototype)) return copy;
  }
  return nullptr;
}

void ObjectPools::Give(std::unique_ptr<SceneObject> copy) {
  const SceneObject* prototype = ObjectHandle::FromId(copy->pooledFrom).Get();
  if (!prototype) return;
  Pool& pool = pools[copy->pooledFrom];
  if (pool.free.size() >= pool.limit || !TreeCopy::SameShape(*copy, *prototype) || !Renewable(*copy)) return;
  Renew(*copy);
  // Only the root is detached; links inside the tree stay, as it is pooled whole.
  copy->parent = nullptr;
  pool.free.push_back(std::move(copy));
}

bool ObjectPools::Renewable(const SceneObject& o) {
  for (const auto& c : o.components) {
    // The dynamic class must equal the registered one, because recreate is chosen by Type() and
    // knows only that class.
    if (!c->Type().recreate || typeid(*c) != *c->Type().cppType) return false;
  }
  for (const auto& child : o.children) {
    if (!Renewable(*child)) return false;
  }
  return true;
}

void ObjectPools::Renew(SceneObject& o) {
  assert(!o.activeInHierarchy);
  // Releasing first lets Register take the same slot back under the next generation, so {7, 3}
  // becomes {7, 4} and the table does not grow.
  HandleTable::Release(o.handleId);
  o.handleId = HandleTable::Register(&o);
  o.created = false;
  o.destroying = false;
  o.scene = nullptr;
  for (auto& slot : o.components) {
    // The slot gives up ownership because recreate destroys the old component itself; still
    // holding it, the slot would delete it a second time on reset.
    Component* old = slot.release();
    // Keep the bookkeeping lists' storage for the next life; they are empty by now.
    auto sequences = std::move(old->ownedSequences);
    auto calls = std::move(old->ownedCalls);
    Component* fresh = old->Type().recreate(*old);
    slot.reset(fresh);
    fresh->owner = &o;
    fresh->ownedSequences = std::move(sequences);
    fresh->ownedCalls = std::move(calls);
  }
  for (auto& child : o.children) Renew(*child);
}

void ObjectPools::SetLimit(const SceneObject& prototype, size_t limit) {
  Pool& pool = pools[prototype.Id()];
  pool.limit = limit;
  if (pool.free.size() > limit) pool.free.resize(limit);
  // Room for the full limit is set aside now, so later returns to this pool do not reallocate the
  // list.
  pool.free.reserve(limit);
}

size_t ObjectPools::Limit(const SceneObject& prototype) const {
  auto it = pools.find(prototype.Id());
  return it == pools.end() ? kDefaultLimit : it->second.limit;
}

size_t ObjectPools::Count(const SceneObject& prototype) const {
  auto it = pools.find(prototype.Id());
  return it == pools.end() ? 0 : it->second.free.size();
}

}  // namespace trifront
