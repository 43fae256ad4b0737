/*
 * Replaces a component with a newly created one of a derived class, carrying its state over before
 * the old one is destroyed, then walks the object tree to redirect handles that still hold the old
 * id.
 */
#include "platform/content/ComponentSwap.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeInfo.h"

#include <fmt/format.h>

namespace trifront {

Component* ComponentSwap::Swap(Component& old, const TypeInfo& as, SceneObject& scope, std::string& error) {
  const TypeInfo& from = old.Type();
  if (&as == &from) return &old;
  if (!as.IsA(from)) {
    error = fmt::format("{} is not a registered subclass of {}: a swap keeps every field of the class it replaces, "
                        "so it takes a class derived from it",
                        as.name, from.name);
    return nullptr;
  }
  if (!as.create) {
    error = fmt::format("{} cannot be added to an object: it is an abstract class", as.name);
    return nullptr;
  }
  std::unique_ptr<Component> replacement = as.create();
  // Walking the old class's fields is valid on both objects because the IsA test above proved the
  // replacement derives from it.
  from.ForEachField([&](const FieldInfo& f) { f.type->copy(f.Address(*replacement), f.Address(old)); });
  replacement->SetEnabled(old.Enabled());
  // The id is saved first, since `old` cannot be read after the replacement.
  const HandleId retired = old.Id();
  Component& swapped = old.Object().ReplaceComponent(old, std::move(replacement));  // ends `old`
  PointAt(scope, retired, swapped.Id());
  return &swapped;
}

// Recurses through the children, so references at any depth below `scope` are redirected, but none
// outside it.
void ComponentSwap::PointAt(SceneObject& scope, HandleId from, HandleId to) {
  for (const auto& c : scope.Components()) {
    c->Type().ForEachField([&](const FieldInfo& f) {
      ForEachHandle(*f.type, f.Address(*c), [&](HandleId& id) {
        if (id == from) id = to;
      });
    });
  }
  for (const auto& child : scope.Children()) PointAt(*child, from, to);
}

}  // namespace trifront
