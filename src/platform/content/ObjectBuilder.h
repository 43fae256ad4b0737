#pragma once
// The first pass of loading a scene or template file: builds its objects, components and
// template instances, reading field values as it goes and queueing references. The second
// pass, ResolveReferences, runs once every object of the file exists.
//
// An object:
//   { "name": "Door", "tag": "Untagged", "layer": 0 or "Default", "active": true,
//     "transform": { "position": [x, y, z], "rotation": [x, y, z] (Euler degrees),
//                    "scale": [x, y, z] },
//     "components": [ { "type": "Class", "enabled": true, "fields": { "name": value } } ],
//     "children": [ objects ] }
// A template instance is an object with "template": name; its name, tag, layer, active flag
// and transform default to the template's, its components and children are added to the
// copy, and "overrides" change parts of the copy:
//   "overrides": [ { "object": "Body/Gun" (relative to the instance; default the instance),
//                    "active"/"tag"/"layer"/"transform": as above,
//                    "component": "Class", "index": n (when several),
//                    "as": "Subclass" (swaps that component for one of a registered class
//                    derived from it, keeping its field values; see ComponentSwap),
//                    "enabled": bool, "fields": { "name": value },
//                    "components": [ components ], "children": [ objects ] (added to the part
//                    once every override of the instance has found its part) } ]
// Every key is checked: an unknown key, type, field or reference is an error, never skipped.

#include "platform/content/FieldReader.h"
#include "platform/content/JsonReader.h"
#include "platform/content/PendingReferences.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace trifront {

class Component;
class ObjectPaths;
class Scene;
class SceneObject;
struct ContentContext;

class ObjectBuilder {
 public:
  // Builds into `scene`, which must not be live: nothing is created or enabled while loading.
  ObjectBuilder(ContentContext& context, JsonReader& reader, Scene& scene);

  // The object a node describes, with its subtree, under parent or as a root of the scene.
  // Null when the node is not an object at all; otherwise the object exists even when parts
  // of the node were wrong, so that later references to it do not report twice.
  SceneObject* Build(const nlohmann::json& node, const JsonCursor& at, SceneObject* parent);

  // Fills in the queued references; absolute paths start at `roots`.
  void ResolveReferences(std::vector<SceneObject*> roots);

 private:
  SceneObject* Build(const nlohmann::json& node, const JsonCursor& at, SceneObject* parent, int depth);
  SceneObject* Instantiate(const nlohmann::json& name, const JsonCursor& at, SceneObject* parent, bool& copied);
  bool ReadName(const nlohmann::json& value, const JsonCursor& at, std::string& out);
  void ApplyProperties(const nlohmann::json& node, const JsonCursor& at, SceneObject& object);
  void ApplyTransform(const nlohmann::json& value, const JsonCursor& at, SceneObject& object);
  void AddComponent(const nlohmann::json& node, const JsonCursor& at, SceneObject& object);
  void ApplyComponent(const nlohmann::json& node, const JsonCursor& at, Component& component);
  void ApplyOverride(const nlohmann::json& entry, const JsonCursor& at, SceneObject& instance, ObjectPaths& parts);
  // An override's "components" and "children": added to the part it names, in that order.
  void AddToOverridePart(const nlohmann::json& entry, const JsonCursor& at, SceneObject& instance, int depth);
  // The override's "as": `old` swapped for the named subclass; null (reported) when it cannot be.
  Component* Swap(const nlohmann::json& value, const JsonCursor& at, Component& old, SceneObject& instance);

  ContentContext& context;
  JsonReader& reader;
  Scene& scene;
  PendingReferences pending;
  FieldReader fields;
  // Components whose fields this file has set: a second setting would be a conflict, and
  // would move list storage that queued references point into.
  std::unordered_set<const Component*> written;
};

}  // namespace trifront
