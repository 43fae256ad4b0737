/*
 * Keeps the object tree consistent while game code changes it. Parents own their children and
 * components, and the engine is called whenever a change affects the tag index, activation or
 * destruction. An object is active in the hierarchy when its own flag is set and its parent is
 * active or, for a root, its scene is live. Handlers may change or end the object in mid-call, so
 * state is tested again after them.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/OwnedList.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <utility>

namespace trifront {

SceneObject::SceneObject(Engine& e, std::string n) : engine(e), name(std::move(n)) {
  handleId = HandleTable::Register(this);
}

SceneObject::~SceneObject() {
  // Children and components first, while this object's handle still resolves.
  children.clear();
  components.clear();
  HandleTable::Release(handleId);
}

void SceneObject::SetTag(std::string_view t) {
  if (t.empty()) t = kUntagged;
  if (tag == t) return;
  tag.assign(t);
  // Reached only on a real change, with the new tag already stored.
  engine.Retagged(*this, {});
}

void SceneObject::SetLayer(int l) {
  if (l < 0 || l >= kLayerCount) {
    Log::Error("object '{}': layer {} is outside 0..{}; keeping layer {}", Path(), l, kLayerCount - 1, layer);
    return;
  }
  layer = l;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  // Below an inactive parent, or in a scene that is not live, only the flag changes; the engine
  // has nothing to switch.
  const bool parentActive = parent ? parent->activeInHierarchy : (scene && scene->IsLive());
  if (!parentActive) return;
  if (active) {
    engine.Activate(*this, {});
  } else {
    engine.Deactivate(*this, {});
  }
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent) return;
  // Either case would make a cycle, cutting the subtree off from its root and leaving walks up the
  // parents without an end.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("object '{}' cannot become a child of '{}', which is below it", Path(), newParent->Path());
    return;
  }
  // Read before relinking, since world values depend on the parent being left.
  const Vec3 worldPosition = transform.Position();
  const Quat worldRotation = transform.Rotation();
  const Vec3 worldScale = transform.LossyScale();

  // Take this object out of its current list.
  std::unique_ptr<SceneObject> self = TakeOut(parent ? parent->children : scene->roots, this);

  // Without a new parent the object becomes a root of the scene it is already in.
  Scene* newScene = newParent ? newParent->scene : scene;
  parent = newParent;
  (newParent ? newParent->children : newScene->roots).push_back(std::move(self));
  if (newScene != scene) SetSceneOfTree(newScene);
  transform.MarkStale();
  if (keepWorld) {
    transform.SetPosition(worldPosition);
    transform.SetRotation(worldRotation);
    const Vec3 parentScale = newParent ? newParent->transform.LossyScale() : Vec3(1);
    transform.SetLocalScale(worldScale / math::InvertibleScale(parentScale));
  }
  // A subtree taken out of one being destroyed lives on; one moved into it goes with it.
  if (destroying || (newParent && newParent->destroying)) engine.FollowDestruction(*this, {});

  // Works from the new parent, so a move between active and inactive branches switches the object,
  // while a move between two active ones does not.
  const bool shouldBeActive = activeSelf && (parent ? parent->activeInHierarchy : scene->IsLive());
  if (shouldBeActive && !activeInHierarchy) engine.Activate(*this, {});
  if (!shouldBeActive && activeInHierarchy) engine.Deactivate(*this, {});
}

// For "Arm/Hand" it steps to Arm, leaving "Hand", then to Hand, leaving nothing. An empty path
// gives this object. Among siblings of one name the first not being destroyed is followed, with no
// return to the others if the rest fails.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* o = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& c : o->children) {
      if (c->name == part && !c->destroying) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    o = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(o);
}

void SceneObject::SetSceneOfTree(Scene* s) {
  scene = s;
  for (auto& c : children) c->SetSceneOfTree(s);
}

std::string SceneObject::Path() const {
  return parent ? parent->Path() + "/" + name : name;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  // Starts at the parent, so an object is not its own child; SetParent therefore tests for itself
  // separately.
  for (const SceneObject* p = parent; p; p = p->parent) {
    if (p == &ancestor) return true;
  }
  return false;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // A class without its own registration inherits its base's Type(), so the actual class and the
  // registered one differ.
  if (typeid(c) != *c.Type().cppType) {
    // It would run as its base: the base's hooks, fields and copies.
    std::fprintf(stderr, "component class %s has no registration of its own and would run as %s: give it "
                 "TRIFRONT_COMPONENT and TRIFRONT_REGISTER\n", ReadableTypeName(typeid(c)).c_str(),
                 ReadableTypeName(*c.Type().cppType).c_str());
    std::abort();
  }
  c.owner = this;
  components.push_back(std::move(component));
  // On an inactive object the component is only stored, and created stays false.
  if (activeInHierarchy) {
    engine.Indexed(c, {});
    // Set before OnCreate, so code the hook calls already sees the component as created.
    c.created = true;
    c.OnCreate();
    // OnCreate may have disabled or destroyed the component or deactivated the object, so all
    // three are tested afresh.
    if (c.enabled && activeInHierarchy && !c.destroying) engine.EnableComponent(c, {});
  }
  return c;
}

// The replacement takes the same position, so component order is kept. The assignment destroys the
// old component, and the reference to it must not be used afterwards.
Component& SceneObject::ReplaceComponent(Component& old, std::unique_ptr<Component> replacement) {
  assert(!old.created && !activeInHierarchy && "only components that have not been created are replaced");
  auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &old; });
  assert(it != components.end() && "the component to replace is on this object");
  Component& c = *replacement;
  c.owner = this;
  *it = std::move(replacement);
  return c;
}

template <class F>
void SceneObject::ForEachReceiver(F&& deliver) {
  // A handler may deactivate or destroy this object or any component on it, or add
  // components (by index, so they receive it too). Checked before every receiver.
  const ObjectHandle self(this);
  // The handle is tested first because a handler may have freed this object, and the other tests
  // read its members. The index stays valid when the list grows.
  for (size_t i = 0; self.Get() && activeInHierarchy && !destroying && i < components.size(); ++i) {
    Component& c = *components[i];
    if (!c.IsDestroying()) deliver(c);
  }
}

void SceneObject::Send(std::string_view message, const Value& argument) {
  ForEachReceiver([&](Component& c) {
    const OperationInfo* op = c.Type().FindOperation(message);
    if (!op) return;
    // An operation without an argument runs whatever was sent with the message.
    if (op->arg != ArgKind::None && !argument.FitsAs(op->arg)) {
      Log::Error("message '{}' to {} on '{}': takes {}, was sent {}", message, c.Type().name, Path(),
                 ArgKindName(op->arg), argument.Describe());
      // Leaves only this delivery; the remaining components still get the message.
      return;
    }
    // Nothing may touch this object or c after the call, since the handler may have ended them.
    op->invoke(c, argument);
  });
}

// The message is not checked against type, so the two must belong together, as the templated Send
// ensures.
void SceneObject::SendTyped(const MessageInfo& type, const void* message) {
  ForEachReceiver([&](Component& c) {
    if (const ReceiverInfo* r = c.Type().FindReceiver(type)) r->invoke(c, message);
  });
}

}  // namespace trifront
