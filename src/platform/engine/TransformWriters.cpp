/*
 * Keeps one table of the components that drive each object's transform. Claim adds a writer and
 * logs new pairings with those already listed, Release takes one out, and WriterOf gives the
 * earliest live claimant. Claim and Release sweep dead handles from the list they touch, while
 * WriterOf only steps over them.
 */
#include "platform/engine/TransformWriters.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace trifront {

namespace {

struct Claims {
  // Object id to its claimants in the order they claimed; dead handles are dropped on use.
  std::unordered_map<uint64_t, std::vector<Handle<Component>>> byObject;
  // Pairs are ordered, earlier claimant first, so the same two writers claiming in the opposite
  // order are logged once more.
  std::vector<std::pair<HandleId, HandleId>> reported;  // writer pairs already logged
};

// Handle ids are unique in the process, so one table serves every engine.
Claims& Table() {
  static Claims claims;
  return claims;
}

// Index 1 with generation 2 gives 0x100000002, so an object that reuses an index under a new
// generation gets its own list.
uint64_t Key(HandleId id) { return (uint64_t{id.index} << 32) | id.generation; }

std::string Describe(const Component& c) {
  return fmt::format("{} on '{}'", c.Type().name, c.Object().Name());
}

}  // namespace

void TransformWriters::Claim(const SceneObject& object, const Component& writer, const char* what) {
  Claims& t = Table();
  auto& list = t.byObject[Key(object.Id())];
  // Has to come first: the loop below dereferences other.Get() without a check.
  std::erase_if(list, [](const Handle<Component>& h) { return !h.Get() || h.Get()->IsDestroying(); });
  const Handle<Component> mine(const_cast<Component*>(&writer));
  // A repeated claim keeps its first place in the order and logs nothing.
  if (std::find(list.begin(), list.end(), mine) != list.end()) return;
  for (const Handle<Component>& other : list) {
    const std::pair<HandleId, HandleId> pair{other.Id(), writer.Id()};
    if (std::find(t.reported.begin(), t.reported.end(), pair) != t.reported.end()) continue;
    t.reported.push_back(pair);
    Log::Error("two writers drive the transform of '{}': {} already does, and {} {} too; only one may",
               object.Name(), Describe(*other.Get()), Describe(writer), what);
  }
  list.push_back(mine);
}

void TransformWriters::Release(const SceneObject& object, const Component& writer) {
  Claims& t = Table();
  const auto it = t.byObject.find(Key(object.Id()));
  if (it == t.byObject.end()) return;
  std::erase_if(it->second, [&](const Handle<Component>& h) { return !h.Get() || h.Get() == &writer; });
  if (it->second.empty()) t.byObject.erase(it);
}

Component* TransformWriters::WriterOf(const SceneObject& object) {
  Claims& t = Table();
  const auto it = t.byObject.find(Key(object.Id()));
  if (it == t.byObject.end()) return nullptr;
  for (const Handle<Component>& h : it->second) {
    if (Component* c = h.Get(); c && !c->IsDestroying()) return c;
  }
  return nullptr;
}

}  // namespace trifront
