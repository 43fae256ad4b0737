#pragma once
// Content in memory for the loader tests: a valid config.json whose build list is the one
// scene "Test", generated asset names (mesh "Cube", material "Red", clip "Click"), and the
// Probe components of tests/support.

#include "platform/content/ContentLibrary.h"
#include "platform/content/Diagnostics.h"
#include "platform/engine/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "support/Probe.h"

#include <map>
#include <memory>
#include <string>

namespace trifront::testing {

class ContentKit {
 public:
  ContentKit();

  // Adds or replaces a file; before the first Library() call.
  void Set(std::string file, std::string text);
  // Wraps a JSON array of objects into a scene file "scenes/<name>.json".
  void SetScene(const std::string& name, const std::string& objects);

  // The library over the files set, created (and its config read) on first use.
  ContentLibrary& Library();
  // Builds scenes/<name>.json into a new scene that is not live, with its errors.
  std::unique_ptr<Scene> Build(const std::string& name, Diagnostics& errors);

  static const std::string kConfig;
  Engine engine;
  AssetCatalog assets;
  Diagnostics configErrors;

 private:
  std::map<std::string, std::string, std::less<>> files;
  std::unique_ptr<ContentLibrary> library;
};

// Every error, one per line, for failure messages.
std::string Dump(const Diagnostics& errors);

// The component of class T on the object at `path` of a scene (asserts that it exists).
template <class T>
T& ComponentAt(const Scene& scene, std::string_view path) {
  SceneObject* o = scene.Find(path);
  if (!o) throw std::runtime_error("no object " + std::string(path));
  T* c = o->GetComponent<T>();
  if (!c) throw std::runtime_error("no component on " + std::string(path));
  return *c;
}

}  // namespace trifront::testing
