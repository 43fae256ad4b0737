/*
 * Answers questions about component classes by name and by type, and walks the references held in
 * their fields. Lookups on a TypeInfo start at the class itself and follow the base pointers, so a
 * derived class's entry hides a base's of the same name. The registry owns the descriptions: Add
 * fills it, and CheckFamilies, which needs the classes registered first, compares their declared
 * bases with the real C++ ones. ForEachHandle lets a caller such as the tree copy rewrite ids in
 * place.
 */
#include "platform/engine/TypeInfo.h"

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/TypeName.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace trifront {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Enum: return "enumeration";
    case FieldKind::Vec2: return "vector2";
    case FieldKind::Vec3: return "vector3";
    case FieldKind::Vec4: return "vector4";
    case FieldKind::Quat: return "quaternion";
    case FieldKind::Color: return "colour";
    case FieldKind::ObjectRef: return "object reference";
    case FieldKind::ComponentRef: return "component reference";
    case FieldKind::TemplateRef: return "template reference";
    case FieldKind::AssetRef: return "asset reference";
    case FieldKind::Event: return "event";
    case FieldKind::Array: return "array";
    case FieldKind::List: return "list";
  }
  // With no default case above, a compiler can warn about a kind left out; this line serves values
  // outside the enumeration.
  return "?";
}

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Mesh: return "mesh";
    case AssetKind::Material: return "material";
    case AssetKind::Sprite: return "sprite";
    case AssetKind::Clip: return "clip";
    case AssetKind::Font: return "font";
    case AssetKind::Motion: return "motion";
    case AssetKind::AnimatorController: return "animator controller";
    // Count is the number of kinds, not a kind, so it gets the fallback name.
    case AssetKind::Count: break;
  }
  return "?";
}

const int* EnumInfo::Find(std::string_view valueName) const {
  for (const auto& [n, v] : values) {
    // A pointer lets null mean "no such name" while 0 remains a valid value. It points into values
    // and lasts only as long as that list is unchanged.
    if (n == valueName) return &v;
  }
  return nullptr;
}

const std::string* EnumInfo::NameOf(int value) const {
  for (const auto& [n, v] : values) {
    // When two names share a number, the one listed first wins.
    if (v == value) return &n;
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const auto& f : t->fields) {
      if (f.name == fieldName) return &f;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view opName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const auto& op : t->operations) {
      if (op.name == opName) return &op;
    }
  }
  return nullptr;
}

const ReceiverInfo* TypeInfo::FindReceiver(const MessageInfo& message) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const auto& r : t->receivers) {
      // Messages are matched by address, so each must have a single MessageInfo in the program.
      if (r.message == &message) return &r;
    }
  }
  return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  // Recursing before the loop puts the root class first: for C derived from B derived from A, the
  // fields come as A's, B's, C's.
  if (base) base->ForEachField(fn);
  for (const auto& f : fields) fn(f);
}

ComponentRegistry& ComponentRegistry::Global() {
  // Built on first call, so code that runs during static initialization finds it ready whatever
  // the order of the source files.
  static ComponentRegistry registry;
  return registry;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = types.find(std::string(name));
  return it == types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> ComponentRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : types) out.push_back(info.get());
  // The hash map has no fixed order; sorting by name gives callers the same list every time.
  std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  return out;
}

namespace {
std::string ClassName(const TypeInfo& t) { return t.cppType ? ReadableTypeName(*t.cppType) : t.name; }

[[noreturn]] void Stop(const std::string& why) {
  // A programmer mistake that would run one class as another: stop before anything does.
  std::fprintf(stderr, "%s\n", why.c_str());
  std::abort();
}
}  // namespace

TypeInfo& ComponentRegistry::Add(std::unique_ptr<TypeInfo> info) {
  const std::string name = info->name;
  // Taken before the move: emplace may consume info even when the name is already present, and the
  // message still needs the newcomer's class.
  const std::string newcomer = ClassName(*info);
  auto [it, inserted] = types.emplace(name, std::move(info));
  if (!inserted) {
    Stop("component name '" + name + "' is registered by both " + ClassName(*it->second) + " and " + newcomer);
  }
  return *it->second;
}

void ComponentRegistry::CheckFamilies() const {
  for (const auto& [name, type] : types) {
    if (!type->create) continue;
    // Builds one of each creatable class without attaching it to an object, so default
    // constructors must manage without an owner.
    const std::unique_ptr<Component> sample = type->create();
    for (const auto& [otherName, other] : types) {
      // Looks for a class the sample belongs to in C++ but which its declared chain misses. If C
      // derives from B and B from A, but C names A as its base, isInstance of B is true and IsA(B)
      // false, so the program stops.
      if (other.get() == type.get() || !other->isInstance || !other->isInstance(*sample) || type->IsA(*other)) continue;
      Stop("component class " + ClassName(*type) + " derives from " + ClassName(*other) +
           ", but its TRIFRONT_REGISTER names " + ClassName(*type->base) + " as its base: name " + ClassName(*other) +
           " or the registered class nearest to it");
    }
  }
}

void ForEachHandle(const FieldType& type, void* address, const std::function<void(HandleId&)>& fn) {
  if (type.kind == FieldKind::ObjectRef || type.kind == FieldKind::ComponentRef) {
    fn(*static_cast<HandleId*>(address));  // Handle<T> holds exactly one HandleId
  } else if (type.kind == FieldKind::Event) {
    for (EventBinding& b : static_cast<Event*>(address)->bindings) {
      // fn works on a local id that is then written back, so its change reaches the binding.
      HandleId id = b.target.Id();
      fn(id);
      b.target = ObjectHandle::FromId(id);
      if (b.argument.Kind() == ArgKind::Object) {
        HandleId arg = b.argument.AsObject().Id();
        fn(arg);
        b.argument = Value(ObjectHandle::FromId(arg));
      }
    }
  } else if (type.kind == FieldKind::Array || type.kind == FieldKind::List) {
    const FieldKind e = type.element->kind;
    // Elements that cannot hold a visited handle end the walk here, sparing a list of 10,000
    // floats as many useless calls.
    if (e != FieldKind::ObjectRef && e != FieldKind::ComponentRef && e != FieldKind::Event &&
        e != FieldKind::Array && e != FieldKind::List) {
      return;
    }
    const size_t n = type.size(address);
    // Recursion handles nesting, such as a list of arrays of references.
    for (size_t i = 0; i < n; ++i) ForEachHandle(*type.element, type.at(address, i), fn);
  }
}

// Stops the build if a handle outgrows its id, since the cast in ForEachHandle would no longer
// fit.
static_assert(sizeof(Handle<Component>) == sizeof(HandleId));

}  // namespace trifront
