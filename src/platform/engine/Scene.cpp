/*
 * Creates, finds and walks the objects of a scene, which owns its roots while each parent owns its
 * children; the engine is told of every new object.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TreeWalk.h"

namespace trifront {

Scene::Scene(Engine& e, std::string n, int index) : engine(e), name(std::move(n)), buildIndex(index) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string objectName, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(engine, std::move(objectName));
  SceneObject& o = *object;
  // A given parent decides the scene, even if it is not this one.
  o.scene = parent ? parent->scene : this;
  o.parent = parent;
  (parent ? parent->children : roots).push_back(std::move(object));
  // Comes last, when the object is already linked to its scene, parent and owning list.
  engine.OnAttached(o, {});
  return o;
}

SceneObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& r : roots) {
    if (r->Name() != rootName || r->IsDestroying()) continue;
    if (slash == std::string_view::npos) return r.get();
    // Roots may share a name: if the rest of the path fails under one, the next is tried.
    if (SceneObject* found = r->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  std::vector<SceneObject*> stack;
  const size_t count = roots.size();  // roots that fn adds are not walked
  // The second test covers roots that fn removes.
  for (size_t i = 0; i < count && i < roots.size(); ++i) {
    WalkTree(*roots[i], WalkOrder::Forward, stack, [&](SceneObject& o) {
      fn(o);
      return true;
    });
  }
}

}  // namespace trifront
