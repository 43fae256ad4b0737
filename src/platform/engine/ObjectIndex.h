#pragma once
// Lookups by tag and by component class without walking the scenes. Holds the objects that
// are active in the hierarchy of a live scene, by tag, and the components on them, by class;
// the engine keeps it up to date as objects are activated, deactivated and retagged and as
// components are added and destroyed. Each entry knows its slot, so leaving is a swap with
// the last; once every tag and class has been seen, keeping it allocates nothing.
// Engine-internal.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trifront {

class Component;
class SceneObject;
struct TypeInfo;

class ObjectIndex {
 public:
  void AddObject(SceneObject& object);
  void RemoveObject(SceneObject& object);
  // The object's tag has changed while indexed.
  void Retag(SceneObject& object);
  void AddComponent(Component& component);
  void RemoveComponent(Component& component);

  // Indexed objects with the tag, in no particular order; objects being destroyed included.
  std::span<SceneObject* const> WithTag(std::string_view tag) const;
  // Indexed components whose class is `type` or derives from it, in no particular order.
  template <class F> void ForEachOfType(const TypeInfo& type, F&& fn) const;

 private:
  // Classes that are `type` or derive from it, worked out once per class.
  const std::vector<const TypeInfo*>& Family(const TypeInfo& type) const;
  std::vector<SceneObject*>& TagBucket(std::string_view tag);

  std::map<std::string, std::vector<SceneObject*>, std::less<>> byTag;
  std::unordered_map<const TypeInfo*, std::vector<Component*>> byType;
  mutable std::unordered_map<const TypeInfo*, std::vector<const TypeInfo*>> families;
};

template <class F>
void ObjectIndex::ForEachOfType(const TypeInfo& type, F&& fn) const {
  for (const TypeInfo* t : Family(type)) {
    auto it = byType.find(t);
    if (it == byType.end()) continue;
    for (Component* c : it->second) fn(*c);
  }
}

}  // namespace trifront
