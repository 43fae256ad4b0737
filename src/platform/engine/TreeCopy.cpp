/*
 * Copies a prototype tree in two passes. The first walks it, copying object settings and component
 * fields and recording each prototype id beside its copy's id; the second rewrites the references
 * in the copied components through that record. The passes stay apart because a field may refer to
 * something later in the walk, which has no copy yet. Clone makes the nodes as it goes, while
 * Refill writes into existing ones matched by position.
 */
#include "platform/engine/TreeCopy.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace trifront {

namespace {
// The parts of a prototype that a copy has.
bool Copied(const SceneObject& o) { return !o.IsDestroying(); }
// Cloning, refilling and the shape check all skip by this test, which keeps their positions in
// step.
bool Copied(const Component& c) { return !c.IsDestroying() && c.Type().create; }

// PointInside sorts and searches with this same order; the binary search fails if the two ever
// differ.
bool Before(HandleId a, HandleId b) { return a.index != b.index ? a.index < b.index : a.generation < b.generation; }
}  // namespace

std::unique_ptr<SceneObject> TreeCopy::Clone(const SceneObject& prototype) {
  auto remap = remaps.Borrow();
  auto copies = copied.Borrow();
  std::unique_ptr<SceneObject> root = CloneNode(prototype, *remap, *copies);
  PointInside(*remap, *copies);
  return root;
}

void TreeCopy::Refill(SceneObject& tree, const SceneObject& prototype) {
  auto remap = remaps.Borrow();
  auto copies = copied.Borrow();
  RefillNode(tree, prototype, *remap, *copies);
  PointInside(*remap, *copies);
}

std::unique_ptr<SceneObject> TreeCopy::CloneNode(const SceneObject& src, Remap& remap, std::vector<Component*>& copies) {
  auto o = std::make_unique<SceneObject>(engine, src.Name());
  CopyObject(*o, src, remap);
  for (const auto& c : src.components) {
    if (c->IsDestroying()) continue;
    if (!Copied(*c)) {
      Log::Error("object '{}': component {} cannot be copied (no default constructor)", src.Path(), c->Type().name);
      continue;
    }
    std::unique_ptr<Component> copy = c->Type().create();
    CopyComponent(*copy, *c, remap, copies);
    o->AddComponent(std::move(copy));  // o is detached and inactive: no lifecycle yet
  }
  for (const auto& child : src.children) {
    if (!Copied(*child)) continue;
    auto copy = CloneNode(*child, remap, copies);
    copy->parent = o.get();
    o->children.push_back(std::move(copy));
  }
  return o;
}

void TreeCopy::RefillNode(SceneObject& dst, const SceneObject& src, Remap& remap, std::vector<Component*>& copies) {
  CopyObject(dst, src, remap);
  size_t next = 0;
  for (const auto& c : src.components) {
    // next counts copied parts only: with a component being destroyed between A and B, A fills
    // slot 0 and B slot 1. Nothing checks the bounds, so SameShape must hold for the tree.
    if (Copied(*c)) CopyComponent(*dst.components[next++], *c, remap, copies);
  }
  next = 0;
  for (const auto& child : src.children) {
    if (Copied(*child)) RefillNode(*dst.children[next++], *child, remap, copies);
  }
}

bool TreeCopy::SameShape(const SceneObject& tree, const SceneObject& prototype) {
  size_t next = 0;
  for (const auto& c : prototype.components) {
    if (!Copied(*c)) continue;
    // Types are compared by address, so a derived class does not stand in for its base.
    if (next >= tree.components.size() || &tree.components[next]->Type() != &c->Type()) return false;
    ++next;
  }
  // Components left over in the tree make it a different shape too.
  if (next != tree.components.size()) return false;
  next = 0;
  for (const auto& child : prototype.children) {
    if (!Copied(*child)) continue;
    if (next >= tree.children.size() || !SameShape(*tree.children[next], *child)) return false;
    ++next;
  }
  return next == tree.children.size();
}

void TreeCopy::CopyObject(SceneObject& dst, const SceneObject& src, Remap& remap) {
  dst.name.assign(src.name);
  dst.tag.assign(src.tag);
  dst.layer = src.layer;
  dst.activeSelf = src.activeSelf;  // detached: no lifecycle yet
  Transform& t = dst.GetTransform();
  // The setters also mark the cached world matrix stale, which matters for a refilled tree that
  // still holds one from earlier use.
  t.SetLocalPosition(src.GetTransform().LocalPosition());
  t.SetLocalRotation(src.GetTransform().LocalRotation());
  t.SetLocalScale(src.GetTransform().LocalScale());
  remap.emplace_back(src.Id(), dst.Id());
}

void TreeCopy::CopyComponent(Component& dst, const Component& src, Remap& remap, std::vector<Component*>& copies) {
  const TypeInfo& type = src.Type();
  // References are copied as they stand and point into the prototype until PointInside runs.
  type.ForEachField([&](const FieldInfo& f) { f.type->copy(f.Address(dst), f.Address(src)); });
  dst.enabled = src.enabled;
  remap.emplace_back(src.Id(), dst.Id());
  copies.push_back(&dst);
}

void TreeCopy::PointInside(Remap& remap, const std::vector<Component*>& copies) {
  std::sort(remap.begin(), remap.end(), [](const auto& a, const auto& b) { return Before(a.first, b.first); });
  for (Component* c : copies) {
    c->Type().ForEachField([&](const FieldInfo& f) {
      ForEachHandle(*f.type, f.Address(*c), [&](HandleId& id) {
        auto it = std::lower_bound(remap.begin(), remap.end(), id,
                                   [](const auto& entry, HandleId key) { return Before(entry.first, key); });
        // An id without an entry belongs to something that was not copied, such as an object
        // outside the prototype, and is kept.
        if (it != remap.end() && it->first == id) id = it->second;
      });
    });
  }
}

}  // namespace trifront
