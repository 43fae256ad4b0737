/*
 * Turns JSON nodes into scene objects in one recursive walk. Build creates an object or copies a
 * template, applies its properties, adds components and children, and then applies overrides to a
 * copied instance. Field values go through FieldReader, which is given the `pending` queue;
 * ResolveReferences empties that queue and has to run after the last Build. After most mistakes
 * the walk goes on, so one load can report several. The `written` set spans the whole walk.
 */
#include "platform/content/ObjectBuilder.h"

#include "platform/content/ComponentSwap.h"
#include "platform/content/ContentContext.h"
#include "platform/content/ObjectPaths.h"
#include "platform/content/ReferenceResolver.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Config.h"
#include "platform/engine/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

namespace trifront {

using Json = nlohmann::json;

namespace {
// Deeper trees are surely a mistake (or a hostile file); building them would only recurse.
constexpr int kMaxDepth = 100;

// Gives "Tank" for "enemies/Tank" and for plain "Tank". The result views the caller's text, which
// must outlive it.
std::string_view LastPart(std::string_view name) {
  const size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}
}  // namespace

// `pending` is declared before `fields` in the class, so it is already constructed when
// FieldReader receives it; keep that order.
ObjectBuilder::ObjectBuilder(ContentContext& c, JsonReader& r, Scene& s)
    : context(c), reader(r), scene(s), fields(r, pending, c.assets) {
  assert(!scene.IsLive() && "content is built into scenes that are not live yet");
}

SceneObject* ObjectBuilder::Build(const Json& node, const JsonCursor& at, SceneObject* parent) {
  return Build(node, at, parent, 0);
}

// Components and children come before overrides, so an override can also find parts this node adds
// to its instance. Nested instances have by then applied their own overrides, and a component
// those set cannot be set again from here.
SceneObject* ObjectBuilder::Build(const Json& node, const JsonCursor& at, SceneObject* parent, int depth) {
  if (!reader.ExpectObject(node, at, "a scene object")) return nullptr;
  // The public Build starts at depth 0, so a node at depth 100 is still built and one at 101 gives
  // null.
  if (depth > kMaxDepth) {
    reader.Error(at, fmt::format("the hierarchy is deeper than {} levels", kMaxDepth));
    return nullptr;
  }
  reader.OnlyKeys(node, at,
                  {"name", "template", "tag", "layer", "active", "transform", "components", "children", "overrides"});
  const Json* templateName = JsonReader::Find(node, "template");
  const Json* nameValue = JsonReader::Find(node, "name");
  const Json* overrides = JsonReader::Find(node, "overrides");
  const JsonCursor nameAt = at.Key("name");
  std::string name;
  const bool named = nameValue && ReadName(*nameValue, nameAt, name);

  SceneObject* object = nullptr;
  bool copied = false;
  if (templateName) {
    const JsonCursor templateAt = at.Key("template");
    object = Instantiate(*templateName, templateAt, parent, copied);
    if (named) object->SetName(std::move(name));
  } else {
    // A name that is present but refused was dealt with in ReadName, so this covers just the
    // absent key. Either way the object gets an empty name and the walk goes on.
    if (!nameValue) reader.Error(at, "missing key 'name'");
    object = &scene.CreateObject(std::move(name), parent);
    if (overrides) reader.Error(at.Key("overrides"), "overrides belong to template instances (an object with \"template\")");
  }
  ApplyProperties(node, at, *object);

  if (const Json* list = JsonReader::Find(node, "components")) {
    const JsonCursor listAt = at.Key("components");
    if (reader.ExpectArray(*list, listAt, "components")) {
      for (size_t i = 0; i < list->size(); ++i) {
        const JsonCursor here = listAt.Index(i);
        AddComponent((*list)[i], here, *object);
      }
    }
  }
  if (const Json* list = JsonReader::Find(node, "children")) {
    const JsonCursor listAt = at.Key("children");
    if (reader.ExpectArray(*list, listAt, "children")) {
      for (size_t i = 0; i < list->size(); ++i) {
        const JsonCursor here = listAt.Index(i);
        Build((*list)[i], here, object, depth + 1);
      }
    }
  }
  // A failed instance has no parts to override; reporting each missing part would be noise.
  if (overrides && copied) {
    const JsonCursor listAt = at.Key("overrides");
    if (reader.ExpectArray(*overrides, listAt, "overrides")) {
      {
        // One ObjectPaths serves all overrides here, so a name index built for a large family is
        // reused. The enclosing block ends its life before the next loop adds children the index
        // would not know.
        ObjectPaths parts({object}, object);
        for (size_t i = 0; i < overrides->size(); ++i) {
          const JsonCursor here = listAt.Index(i);
          ApplyOverride((*overrides)[i], here, *object, parts);
        }
      }
      // Components and children an override adds are built once every override has found its
      // part, so that no override meets a component or an object another one added.
      for (size_t i = 0; i < overrides->size(); ++i) {
        const JsonCursor here = listAt.Index(i);
        AddToOverridePart((*overrides)[i], here, *object, depth);
      }
    }
  }
  return object;
}

// Does not depend on how ApplyOverride fared: an entry refused for its component still gets its
// additions if its path resolves.
void ObjectBuilder::AddToOverridePart(const Json& entry, const JsonCursor& at, SceneObject& instance, int depth) {
  if (!entry.is_object()) return;
  const Json* components = JsonReader::Find(entry, "components");
  const Json* children = JsonReader::Find(entry, "children");
  if (!components && !children) return;
  SceneObject* target = &instance;
  if (const Json* path = JsonReader::Find(entry, "object")) {
    // ApplyOverride has reported a path that is not a string or finds nothing.
    if (!path->is_string() || path->get_ref<const std::string&>().starts_with('/')) return;
    // Built afresh for this entry, because earlier entries may have added children and a kept name
    // index would be out of date.
    ObjectPaths parts({&instance}, &instance);
    std::string error;
    target = parts.Find(path->get<std::string>(), instance, error);
    if (!target) return;
  }
  if (components) {
    const JsonCursor listAt = at.Key("components");
    if (reader.ExpectArray(*components, listAt, "components")) {
      for (size_t i = 0; i < components->size(); ++i) {
        const JsonCursor here = listAt.Index(i);
        AddComponent((*components)[i], here, *target);
      }
    }
  }
  if (children) {
    const JsonCursor listAt = at.Key("children");
    if (reader.ExpectArray(*children, listAt, "children")) {
      for (size_t i = 0; i < children->size(); ++i) {
        const JsonCursor here = listAt.Index(i);
        Build((*children)[i], here, target, depth + 1);
      }
    }
  }
}

// `copied` starts as false in the caller and is set just when a template was really copied. The
// result is never null, which Build relies on when it uses the object unchecked.
SceneObject* ObjectBuilder::Instantiate(const Json& value, const JsonCursor& at, SceneObject* parent, bool& copied) {
  std::string name;
  if (reader.ReadString(value, at, name)) {
    std::string error;
    if (SceneObject* prototype = context.templates.Get(name, TemplateLibrary::Use::Instance, reader.Errors(), error)) {
      copied = true;
      return &context.engine.SpawnInto(scene, *prototype, parent);
    }
    reader.Error(at, error);
  }
  // Build the rest of the node on a stand-in, so that its other mistakes are reported too.
  return &scene.CreateObject(std::string(LastPart(name)), parent);
}

// The refused names are those ObjectPaths::Find reads differently: it splits at '/', takes '.' and
// '..' as steps and fails on an empty part. `out` is left untouched on failure.
bool ObjectBuilder::ReadName(const Json& value, const JsonCursor& at, std::string& out) {
  std::string name;
  if (!reader.ReadString(value, at, name)) return false;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    reader.Error(at, fmt::format("'{}' cannot be an object name: paths could not name it "
                                 "(it must not be empty, '.', '..' or hold a '/')", name));
    return false;
  }
  out = std::move(name);
  return true;
}

// Serves both nodes and overrides. A key that is absent or cannot be read leaves the object's
// value alone, and one bad key does not stop the others.
void ObjectBuilder::ApplyProperties(const Json& node, const JsonCursor& at, SceneObject& object) {
  const Config& config = context.config;
  if (const Json* tag = JsonReader::Find(node, "tag")) {
    const JsonCursor here = at.Key("tag");
    std::string t;
    if (reader.ReadString(*tag, here, t)) {
      // kUntagged is accepted even if config.tags does not list it.
      if (t == kUntagged || std::find(config.tags.begin(), config.tags.end(), t) != config.tags.end()) {
        object.SetTag(std::move(t));
      } else {
        reader.Error(here, fmt::format("unknown tag '{}' (tags are declared under \"tags\" in config.json)", t));
      }
    }
  }
  if (const Json* layer = JsonReader::Find(node, "layer")) {
    const JsonCursor here = at.Key("layer");
    int n = 0;
    if (reader.ReadLayer(*layer, here, config.layers, n)) object.SetLayer(n);
  }
  if (const Json* active = JsonReader::Find(node, "active")) {
    const JsonCursor here = at.Key("active");
    bool on = true;
    if (reader.ReadBool(*active, here, on)) object.SetActive(on);
  }
  if (const Json* transform = JsonReader::Find(node, "transform")) {
    const JsonCursor here = at.Key("transform");
    ApplyTransform(*transform, here, object);
  }
}

void ObjectBuilder::ApplyTransform(const Json& value, const JsonCursor& at, SceneObject& object) {
  if (!reader.ExpectObject(value, at, "a transform")) return;
  reader.OnlyKeys(value, at, {"position", "rotation", "scale"});
  Transform& t = object.GetTransform();
  // One scratch vector serves all three keys. A setter runs only after ReadFloats succeeded for
  // its own key, so a bad rotation does not pass on the position's numbers.
  Vec3 v;
  if (const Json* p = JsonReader::Find(value, "position")) {
    const JsonCursor here = at.Key("position");
    if (reader.ReadFloats(*p, here, &v[0], 3)) t.SetLocalPosition(v);
  }
  if (const Json* r = JsonReader::Find(value, "rotation")) {
    const JsonCursor here = at.Key("rotation");
    if (reader.ReadFloats(*r, here, &v[0], 3)) t.SetLocalEulerAngles(v);
  }
  if (const Json* s = JsonReader::Find(value, "scale")) {
    const JsonCursor here = at.Key("scale");
    if (reader.ReadFloats(*s, here, &v[0], 3)) t.SetLocalScale(v);
  }
}

void ObjectBuilder::AddComponent(const Json& node, const JsonCursor& at, SceneObject& object) {
  if (!reader.ExpectObject(node, at, "a component")) return;
  reader.OnlyKeys(node, at, {"type", "enabled", "fields"});
  const Json* typeName = reader.Require(node, at, "type");
  const JsonCursor typeAt = at.Key("type");
  std::string name;
  if (!typeName || !reader.ReadString(*typeName, typeAt, name)) return;
  const TypeInfo* type = ComponentRegistry::Global().Find(name);
  if (!type) {
    reader.Error(typeAt, fmt::format("unknown component type '{}'", name));
    return;
  }
  if (!type->create) {
    reader.Error(typeAt, fmt::format("{} cannot be added to an object: it is an abstract class", name));
    return;
  }
  Component& component = object.AddComponent(type->create());
  // Marked even without "fields", so that an override of an enclosing instance cannot set this
  // component a second time.
  written.insert(&component);
  ApplyComponent(node, at, component);
}

void ObjectBuilder::ApplyComponent(const Json& node, const JsonCursor& at, Component& component) {
  if (const Json* enabled = JsonReader::Find(node, "enabled")) {
    const JsonCursor here = at.Key("enabled");
    bool on = true;
    if (reader.ReadBool(*enabled, here, on)) component.SetEnabled(on);
  }
  const Json* values = JsonReader::Find(node, "fields");
  if (!values) return;
  const JsonCursor valuesAt = at.Key("fields");
  if (!reader.ExpectObject(*values, valuesAt, "fields")) return;
  // This is the component's own type, not the name the override used: FindComponent may have
  // matched a derived class, whose additional fields are then accepted too.
  const TypeInfo& type = component.Type();
  for (const auto& [key, value] : values->items()) {
    const JsonCursor here = valuesAt.Key(key);
    const FieldInfo* field = type.FindField(key);
    if (!field) {
      reader.Error(here, fmt::format("{} has no field '{}'", type.name, key));
      continue;
    }
    fields.Read(*field->type, field->Address(component), value, here, component.Object());
  }
}

// Properties take effect before the component part is examined, so an entry with an unknown
// component still sets its tag or transform. "components" and "children" are valid keys here but
// left to AddToOverridePart.
void ObjectBuilder::ApplyOverride(const Json& entry, const JsonCursor& at, SceneObject& instance, ObjectPaths& parts) {
  if (!reader.ExpectObject(entry, at, "an override")) return;
  reader.OnlyKeys(entry, at,
                  {"object", "tag", "layer", "active", "transform", "components", "children", "component", "index", "as",
                   "enabled", "fields"});
  SceneObject* target = &instance;
  if (const Json* path = JsonReader::Find(entry, "object")) {
    const JsonCursor here = at.Key("object");
    std::string p;
    if (!reader.ReadString(*path, here, p)) return;
    if (p.starts_with('/')) {
      reader.Error(here, fmt::format("'{}': an override names a part of its instance by a relative path", p));
      return;
    }
    std::string error;
    target = parts.Find(p, instance, error);
    if (!target) {
      reader.Error(here, error);
      return;
    }
  }
  ApplyProperties(entry, at, *target);

  const Json* componentName = JsonReader::Find(entry, "component");
  if (!componentName) {
    for (const char* key : {"index", "as", "enabled", "fields"}) {
      if (entry.contains(key)) reader.Error(at.Key(key), fmt::format("'{}' needs a \"component\" to apply to", key));
    }
    return;
  }
  const JsonCursor componentAt = at.Key("component");
  std::string name;
  if (!reader.ReadString(*componentName, componentAt, name)) return;
  const TypeInfo* type = ComponentRegistry::Global().Find(name);
  if (!type) {
    reader.Error(componentAt, fmt::format("unknown component type '{}'", name));
    return;
  }
  // -1 stands for no index and makes FindComponent demand a single match. A negative number from
  // the file is refused below, or "index": -1 would pass for a missing key.
  int index = -1;
  if (const Json* i = JsonReader::Find(entry, "index")) {
    const JsonCursor here = at.Key("index");
    if (!reader.ReadInt(*i, here, index)) return;
    if (index < 0) {
      reader.Error(here, fmt::format("the index counts from 0, got {}", index));
      return;
    }
  }
  std::string error;
  Component* component = ObjectPaths::FindComponent(*target, *type, index, error);
  if (!component) {
    reader.Error(componentAt, error);
    return;
  }
  // insert gives false when the component is already in the set. The check has to come before
  // Swap: replacing a component whose fields were read would leave queued slots pointing into the
  // old one.
  if (!written.insert(component).second) {
    reader.Error(componentAt, fmt::format("the {} of '{}' is already set in this file; merge the two", name,
                                          ObjectPaths::Display(*target)));
    return;
  }
  if (const Json* as = JsonReader::Find(entry, "as")) {
    const JsonCursor asAt = at.Key("as");
    // The swap comes before ApplyComponent, so "enabled" and "fields" land on the replacement and
    // may name fields that the subclass introduces.
    component = Swap(*as, asAt, *component, instance);
    if (!component) return;
  }
  ApplyComponent(entry, at, *component);
}

Component* ObjectBuilder::Swap(const Json& value, const JsonCursor& at, Component& old, SceneObject& instance) {
  std::string name;
  if (!reader.ReadString(value, at, name)) return nullptr;
  const TypeInfo* type = ComponentRegistry::Global().Find(name);
  if (!type) {
    reader.Error(at, fmt::format("unknown component type '{}'", name));
    return nullptr;
  }
  // Erased before the swap, while `old` surely exists: a stale address could later belong to
  // another component, whose first override would then be refused. The replacement is entered
  // below in its place.
  written.erase(&old);
  std::string error;
  Component* swapped = ComponentSwap::Swap(old, *type, instance, error);
  if (!swapped) {
    reader.Error(at, fmt::format("'{}': {}", ObjectPaths::Display(old.Object()), error));
    return nullptr;
  }
  written.insert(swapped);
  return swapped;
}

// Queued entries hold raw slots and string_views, so the components and the text they view must
// still exist here. Emptying the queue keeps a second call from resolving the same entries again.
void ObjectBuilder::ResolveReferences(std::vector<SceneObject*> roots) {
  ObjectPaths paths(std::move(roots));
  ReferenceResolver(reader, paths, context.templates).Resolve(pending);
  pending = {};
}

}  // namespace trifront
