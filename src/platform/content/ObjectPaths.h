#pragma once
// Finding objects by the paths content files write, and components on them.
//
// Path rules:
//   "/Canvas/Play"  absolute: from the roots of the file (a scene's root objects, or the one
//                   root of a template), names joined by '/'.
//   "Body/Gun"      relative: from the object that holds the reference (the object of the
//   "./Gun", "..",  component whose field it is); "." is that object, ".." its parent.
//   "../Other"      A path never climbs above the roots of its file.
// A name on the way that two siblings share is an error: the path would be ambiguous.
//
// Objects must not be renamed, added or removed while an ObjectPaths is in use: it keeps an
// index of names for objects with many children.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trifront {

class Component;
class SceneObject;
struct TypeInfo;

class ObjectPaths {
 public:
  // `roots`: where absolute paths start. `boundary`: an object relative paths may not climb
  // above, besides the roots (an instance's root when overrides name its parts).
  explicit ObjectPaths(std::vector<SceneObject*> roots, const SceneObject* boundary = nullptr);

  // The object at `path` seen from `holder`; null with the reason in `error`.
  SceneObject* Find(std::string_view path, SceneObject& holder, std::string& error);

  // The component of class `type` (or a class derived from it) on `object`: the only one,
  // or the index-th (from 0) when index >= 0. Null with the reason in `error`.
  static Component* FindComponent(SceneObject& object, const TypeInfo& type, int index, std::string& error);
  // "/Canvas/Play": how errors name an object.
  static std::string Display(const SceneObject& object);

 private:
  struct Named {
    SceneObject* object = nullptr;
    int count = 0;
  };
  using Index = std::unordered_map<std::string_view, Named>;
  const Index& IndexOf(const SceneObject* parent);
  // The child (or root, for a null parent) called `name`; null with the reason in `error`.
  SceneObject* Child(const SceneObject* parent, std::string_view name, std::string& error);

  std::vector<SceneObject*> roots;
  const SceneObject* boundary;
  std::unordered_map<const SceneObject*, Index> indices;
};

}  // namespace trifront
