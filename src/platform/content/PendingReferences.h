#pragma once
// The references a file's values make, kept while the file is read and filled in once every
// object of the file exists, so that a reference may point forward in the file. Each keeps
// the JSON path it was written at for its error.
//
// Slots point into components built by the same file; a field is written once per file
// (ObjectBuilder refuses a second override of a component), so the slots stay valid.

#include "platform/engine/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace trifront {

class SceneObject;
struct EventBinding;
struct TemplateRef;
struct TypeInfo;

struct PendingReferences {
  struct Object {
    ObjectHandle* slot;
    SceneObject* holder;  // relative paths start here
    std::string_view path;
    std::string jsonPath;
  };
  struct Component {
    HandleId* slot;
    SceneObject* holder;
    std::string_view path;
    const TypeInfo* type;  // the class the field wants
    int index;             // which of several; -1 when there must be exactly one
    std::string jsonPath;
  };
  struct Template {
    TemplateRef* slot;
    std::string_view name;
    std::string jsonPath;
  };
  struct Binding {
    EventBinding* slot;
    SceneObject* holder;
    std::string_view target;
    const TypeInfo* type;          // the class named by the binding
    std::string_view argumentPath;  // for operations that take an object; else empty
    std::string jsonPath;
  };

  std::vector<Object> objects;
  std::vector<Component> components;
  std::vector<Template> templates;
  std::vector<Binding> bindings;
};

}  // namespace trifront
