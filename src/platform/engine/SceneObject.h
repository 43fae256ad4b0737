#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform, components and
// children. The engine owns them; the game keeps Handle<SceneObject> to them.

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace trifront {

class Component;
class Engine;
struct MessageInfo;
class Scene;

inline constexpr int kLayerCount = 32;
inline constexpr std::string_view kUntagged = "Untagged";

class SceneObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  HandleId Id() const { return handleId; }
  Engine& GetEngine() const { return engine; }
  Scene* GetScene() const { return scene; }

  const std::string& Name() const { return name; }
  void SetName(std::string n) { name = std::move(n); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string_view t);
  bool CompareTag(std::string_view t) const { return tag == t; }
  int Layer() const { return layer; }
  void SetLayer(int l);  // [0, 31]

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);
  bool IsDestroying() const { return destroying; }

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }

  // Hierarchy.
  SceneObject* Parent() const { return parent; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
  size_t ChildCount() const { return children.size(); }
  SceneObject* Child(size_t i) const { return children[i].get(); }
  // Moves this object under newParent (nullptr: a root of its scene). With keepWorld the
  // world position, rotation and scale stay as they were.
  void SetParent(SceneObject* newParent, bool keepWorld = true);
  // A direct child by name, or a path of names joined by '/'.
  SceneObject* FindChild(std::string_view path) const;
  // Names from the root down, joined by '/'.
  std::string Path() const;
  bool IsChildOf(const SceneObject& ancestor) const;

  // Components.
  template <class T, class... A>
  T& AddComponent(A&&... args);
  Component& AddComponent(std::unique_ptr<Component> component);
  // Puts `replacement` where `old` is in the component list and ends `old`. Only for objects
  // still being built (content loading): `old` must not have been created yet.
  Component& ReplaceComponent(Component& old, std::unique_ptr<Component> replacement);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Invokes the named operation on every component of this object that has it. Nothing
  // happens when no component handles it or the object is inactive; an argument that does
  // not fit a handler is logged.
  void Send(std::string_view message, const Value& argument = {});
  // Hands a typed message (Message.h) to every component of this object that receives it.
  // Both forms check before each receiver that this object is still active and not being
  // destroyed and that the receiver is not being destroyed: a handler may end the rest.
  template <class M>
    requires requires { M::StaticMessage(); }
  void Send(const M& message) { SendTyped(M::StaticMessage(), &message); }
  void SendTyped(const MessageInfo& type, const void* message);

 private:
  friend class Engine;
  friend class ObjectIndex;
  friend class ObjectPools;
  friend class Scene;
  friend class TreeCopy;
  void SetSceneOfTree(Scene* s);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  // Calls deliver(component) for each component that may still receive a message now.
  template <class F> void ForEachReceiver(F&& deliver);

  Engine& engine;
  HandleId handleId;
  std::string name;
  std::string tag{kUntagged};
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool created = false;
  bool destroying = false;
  int tagSlot = -1;     // in the engine's tag index while active in a live scene
  std::vector<SceneObject*>* tagBucket = nullptr;  // that index's list of this tag
  HandleId pooledFrom;  // the prototype, on the root of a template's copy
  Scene* scene = nullptr;
  SceneObject* parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children;
  std::vector<std::unique_ptr<Component>> components;
  Transform transform{*this};
};

}  // namespace trifront

#include "platform/engine/Component.h"

namespace trifront {

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  static_assert(std::is_same_v<typename T::TrifrontSelf, T>,
                "a component class needs TRIFRONT_COMPONENT and TRIFRONT_REGISTER of its own");
  return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
}

namespace detail {
// c as a T, or null. Every component's class is registered with its nearest registered base
// (checked when the first engine starts), so the registry rules out most classes before the
// cast, which is far slower when it fails. T may be any class, an interface too.
template <class T>
T* ComponentAs(Component& c) {
  if constexpr (requires { T::StaticType(); }) {
    if (!c.Type().IsA(T::StaticType())) return nullptr;
  }
  return dynamic_cast<T*>(&c);
}
}  // namespace detail

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components) {
    if (c->IsDestroying()) continue;
    if (auto* t = detail::ComponentAs<T>(*c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components) {
    if (c->IsDestroying()) continue;
    if (auto* t = detail::ComponentAs<T>(*c)) out.push_back(t);
  }
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy) return;
  for (const auto& c : components) {
    if (c->IsDestroying()) continue;
    if (auto* t = detail::ComponentAs<T>(*c)) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace trifront
