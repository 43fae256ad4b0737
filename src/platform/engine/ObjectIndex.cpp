/*
 * Keeps unordered lists of objects by tag and of components by exact class. Each entry stores its
 * slot and a pointer to its list, and a negative slot means it is not indexed, so a repeated add
 * or remove does nothing. Queries that include derived classes join the exact-class lists through
 * a cached list of classes.
 */
#include "platform/engine/ObjectIndex.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeInfo.h"

#include <cassert>

namespace trifront {

namespace {
// Takes the element at `slot` out by moving the last one into its place.
template <class T>
void SwapOut(std::vector<T*>& list, int& slot, int T::*slotOf) {
  assert(slot >= 0 && static_cast<size_t>(slot) < list.size());
  // Taking slot 1 out of [a, b, c] leaves [a, c], with c's slot now 1.
  T* last = list.back();
  list[static_cast<size_t>(slot)] = last;
  last->*slotOf = slot;
  list.pop_back();
  // Must come last: `slot` belongs to the element leaving, and when that is also the last one, the
  // slot was just written back to it above.
  slot = -1;
}
}  // namespace

// Searches by view first, so a string is built only for a new tag. Emptied lists are kept, as the
// next object with the tag will use them.
std::vector<SceneObject*>& ObjectIndex::TagBucket(std::string_view tag) {
  auto it = byTag.find(tag);
  if (it == byTag.end()) it = byTag.emplace(std::string(tag), std::vector<SceneObject*>{}).first;
  return it->second;
}

// Entries keep a pointer to their list (map and unordered_map elements stay where they are),
// so leaving looks nothing up.

void ObjectIndex::AddObject(SceneObject& object) {
  if (object.tagSlot >= 0) return;
  auto& bucket = TagBucket(object.Tag());
  object.tagSlot = static_cast<int>(bucket.size());
  object.tagBucket = &bucket;
  bucket.push_back(&object);
}

void ObjectIndex::RemoveObject(SceneObject& object) {
  if (object.tagSlot < 0) return;
  SwapOut(*object.tagBucket, object.tagSlot, &SceneObject::tagSlot);
  object.tagBucket = nullptr;
}

void ObjectIndex::Retag(SceneObject& object) {
  if (object.tagSlot < 0) return;
  // Leaves through the stored list pointer, so the old list is found although the object already
  // has its new tag.
  RemoveObject(object);
  AddObject(object);
}

void ObjectIndex::AddComponent(Component& component) {
  if (component.typeSlot >= 0) return;
  auto& bucket = byType[&component.Type()];
  component.typeSlot = static_cast<int>(bucket.size());
  component.typeBucket = &bucket;
  bucket.push_back(&component);
}

void ObjectIndex::RemoveComponent(Component& component) {
  if (component.typeSlot < 0) return;
  SwapOut(*component.typeBucket, component.typeSlot, &Component::typeSlot);
  component.typeBucket = nullptr;
}

// The span views the live list: do not hold it across an add, remove or retag, which may
// reallocate the list or move its last entry.
std::span<SceneObject* const> ObjectIndex::WithTag(std::string_view tag) const {
  auto it = byTag.find(tag);
  if (it == byTag.end()) return {};
  return it->second;
}

// A cached family is not worked out again, so a class registered after the first query for its
// base would be left out.
const std::vector<const TypeInfo*>& ObjectIndex::Family(const TypeInfo& type) const {
  auto it = families.find(&type);
  if (it != families.end()) return it->second;
  std::vector<const TypeInfo*> family;
  for (const TypeInfo* t : ComponentRegistry::Global().All()) {
    if (t->IsA(type)) family.push_back(t);
  }
  return families.emplace(&type, std::move(family)).first->second;
}

}  // namespace trifront
