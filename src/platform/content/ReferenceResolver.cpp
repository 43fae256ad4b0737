/*
 * Goes through the queues of objects, components, bindings and templates, looks each target up and
 * writes its handle or id into the waiting slot. A lookup that fails is reported at the JSON path
 * where the reference was written, and the loop moves on.
 */
#include "platform/content/ReferenceResolver.h"

#include "platform/content/JsonReader.h"
#include "platform/content/ObjectPaths.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"

#include <fmt/format.h>

namespace trifront {

void ReferenceResolver::Resolve(const PendingReferences& pending) {
  std::string error;
  for (const auto& r : pending.objects) {
    if (SceneObject* o = paths.Find(r.path, *r.holder, error)) {
      *r.slot = ObjectHandle(o);
    } else {
      reader.Error(r.jsonPath, error);
    }
  }
  for (const auto& r : pending.components) {
    SceneObject* o = paths.Find(r.path, *r.holder, error);
    // `error` holds the reason from whichever step failed: Find for the object or FindComponent
    // for the class and index.
    Component* c = o ? ObjectPaths::FindComponent(*o, *r.type, r.index, error) : nullptr;
    if (c) {
      *r.slot = c->Id();
    } else {
      reader.Error(r.jsonPath, error);
    }
  }
  for (const auto& r : pending.bindings) ResolveBinding(r);
  for (const auto& r : pending.templates) {
    if (SceneObject* root = templates.Get(r.name, TemplateLibrary::Use::Reference, reader.Errors(), error)) {
      r.slot->root = ObjectHandle(root);
    } else {
      reader.Error(r.jsonPath, error);
    }
  }
}

void ReferenceResolver::ResolveBinding(const PendingReferences::Binding& b) {
  std::string error;
  SceneObject* target = paths.Find(b.target, *b.holder, error);
  if (!target) {
    reader.Error(b.jsonPath + "/target", error);
    return;
  }
  // Events call the class they name, exactly (Event::Invoke).
  int count = 0;
  // Compares type addresses, so a derived class does not count here, unlike in FindComponent,
  // which accepts it through IsA.
  for (const auto& c : target->Components()) count += &c->Type() == b.type ? 1 : 0;
  if (count != 1) {
    reader.Error(b.jsonPath + "/component",
                 count == 0 ? fmt::format("'{}' has no {} component", ObjectPaths::Display(*target), b.type->name)
                            : fmt::format("'{}' has {} {} components; an event binding needs exactly one",
                                          ObjectPaths::Display(*target), count, b.type->name));
    return;
  }
  b.slot->target = ObjectHandle(target);
  // An empty path means the operation takes no object. If a given argument fails to resolve, the
  // target set above stays in place.
  if (b.argumentPath.empty()) return;
  if (SceneObject* argument = paths.Find(b.argumentPath, *b.holder, error)) {
    b.slot->argument = ObjectHandle(argument);
  } else {
    reader.Error(b.jsonPath + "/argument", error);
  }
}

}  // namespace trifront
