#pragma once
// A scene: a named set of root objects. The engine keeps the loaded scenes, a scene of
// objects kept across loads, and a scene of templates that is never live.

#include "platform/engine/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  int BuildIndex() const { return buildIndex; }
  // A live scene's active objects take part in the frame.
  bool IsLive() const { return live; }

  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
  // Creates an object at the root of this scene, or under parent; it joins the frame at once
  // when the scene is live and the object active in the hierarchy.
  SceneObject& CreateObject(std::string objectName, SceneObject* parent = nullptr);
  // A root by name, or a path of names from a root joined by '/'.
  SceneObject* Find(std::string_view path) const;
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

 private:
  friend class Engine;
  friend class SceneObject;

  Engine& engine;
  std::string name;
  int buildIndex;
  bool live = false;
  std::vector<std::unique_ptr<SceneObject>> roots;
};

}  // namespace trifront
