/*
 * Fills one registered field from a JSON value, choosing the reader by the kind in the field's
 * type descriptor. Plain values are checked and stored at once, and asset names are looked up in
 * the catalog. Arrays and lists call Read again for each element. References to objects,
 * components and templates, and the bindings of events, are queued in PendingReferences with the
 * address to fill, so a slot must not move between its read and the moment the queue is resolved.
 */
#include "platform/content/FieldReader.h"

#include "platform/engine/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeInfo.h"

#include <fmt/format.h>

namespace trifront {

using Json = nlohmann::json;

namespace {

// Borrows the text inside the JSON value, so the view lasts only as long as that value stays
// unchanged. get_ref throws when the value is not a string, so the kind has to be checked first.
std::string_view View(const Json& v) { return v.get_ref<const std::string&>(); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa"; false when it is neither.
bool ParseHexColor(std::string_view text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Seven characters run the loop three times and leave alpha at 1; nine also read alpha.
  // "#ff8000" gives 1, 128/255 (about 0.502), 0 and 1. `out` is written only after every digit has
  // passed.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int hi = HexDigit(text[1 + i * 2]);
    const int lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

// The casts check nothing: `slot` must point to the C++ type that belongs to type.kind. For the
// vectors, ReadFloats writes through a pointer to the first component, so the components must lie
// side by side in memory.
void FieldReader::Read(const FieldType& type, void* slot, const Json& value, const JsonCursor& at,
                       SceneObject& holder) {
  switch (type.kind) {
    case FieldKind::Bool: reader.ReadBool(value, at, *static_cast<bool*>(slot)); return;
    case FieldKind::Int: reader.ReadInt(value, at, *static_cast<int*>(slot)); return;
    case FieldKind::Float: reader.ReadFloat(value, at, *static_cast<float*>(slot)); return;
    case FieldKind::String: reader.ReadString(value, at, *static_cast<std::string*>(slot)); return;
    case FieldKind::Enum: ReadEnum(type, slot, value, at); return;
    case FieldKind::Vec2: reader.ReadFloats(value, at, &(*static_cast<Vec2*>(slot))[0], 2); return;
    case FieldKind::Vec3: reader.ReadFloats(value, at, &(*static_cast<Vec3*>(slot))[0], 3); return;
    case FieldKind::Vec4: reader.ReadFloats(value, at, &(*static_cast<Vec4*>(slot))[0], 4); return;
    case FieldKind::Quat: {
      Vec3 degrees;
      // The angles go into a temporary first, so a bad element leaves the old rotation whole.
      if (reader.ReadFloats(value, at, &degrees[0], 3)) *static_cast<Quat*>(slot) = math::FromEuler(degrees);
      return;
    }
    case FieldKind::Color: ReadColor(slot, value, at); return;
    case FieldKind::ObjectRef:
      // Null resets the handle at once and queues nothing. A path leaves the handle untouched for
      // now; the place is queued as text because the cursor lives only as long as this read.
      if (value.is_null()) {
        static_cast<ObjectHandle*>(slot)->Reset();
      } else if (value.is_string()) {
        pending.objects.push_back({static_cast<ObjectHandle*>(slot), &holder, View(value), at.Pointer()});
      } else {
        reader.Error(at, fmt::format("expected an object path or null, got {}", JsonReader::Describe(value)));
      }
      return;
    case FieldKind::ComponentRef: ReadComponentRef(type, slot, value, at, holder); return;
    case FieldKind::TemplateRef:
      if (value.is_null()) {
        static_cast<TemplateRef*>(slot)->root.Reset();
      } else if (value.is_string()) {
        pending.templates.push_back({static_cast<TemplateRef*>(slot), View(value), at.Pointer()});
      } else {
        reader.Error(at, fmt::format("expected a template name or null, got {}", JsonReader::Describe(value)));
      }
      return;
    case FieldKind::AssetRef: ReadAssetRef(type, slot, value, at); return;
    case FieldKind::Event: ReadEvent(slot, value, at, holder); return;
    case FieldKind::Array:
    case FieldKind::List: ReadContainer(type, slot, value, at, holder); return;
  }
}

void FieldReader::ReadEnum(const FieldType& type, void* slot, const Json& value, const JsonCursor& at) {
  const EnumInfo& info = *type.enumInfo;
  std::vector<std::string_view> names;
  for (const auto& [name, number] : info.values) names.push_back(name);
  if (!value.is_string()) {
    reader.Error(at, fmt::format("expected a value of {} ({}), got {}", info.name, fmt::join(names, ", "),
                                 JsonReader::Describe(value)));
    return;
  }
  const int* number = info.Find(View(value));
  if (!number) {
    reader.Error(at, fmt::format("'{}' is not a value of {} ({})", View(value), info.name, fmt::join(names, ", ")));
    return;
  }
  // The enum's own type is unknown here, so the descriptor's setter does the write.
  type.setEnum(slot, *number);
}

void FieldReader::ReadColor(void* slot, const Json& value, const JsonCursor& at) {
  Color& out = *static_cast<Color*>(slot);
  if (value.is_string()) {
    if (!ParseHexColor(View(value), out)) {
      reader.Error(at, fmt::format("'{}' is not a colour: write \"#rrggbb\" or \"#rrggbbaa\"", View(value)));
    }
    return;
  }
  float c[4] = {1, 1, 1, 1};
  // Any value other than an array of three gets 4 here, and wrong shapes are refused just below.
  // [0.2, 0.4, 0.6] fills three channels and keeps alpha at 1. Numbers outside 0..1 are not
  // refused.
  const size_t n = value.is_array() && value.size() == 3 ? 3 : 4;
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
    reader.Error(at, fmt::format("expected a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\"), got {}",
                                 JsonReader::Describe(value)));
    return;
  }
  if (reader.ReadFloats(value, at, c, n)) out = {c[0], c[1], c[2], c[3]};
}

void FieldReader::ReadComponentRef(const FieldType& type, void* slot, const Json& value, const JsonCursor& at,
                                   SceneObject& holder) {
  HandleId* id = static_cast<HandleId*>(slot);
  const TypeInfo* wanted = &type.componentType();
  if (value.is_null()) {
    *id = {};
  } else if (value.is_string()) {
    // The index -1 marks a path given without one. The object form cannot produce it, because
    // negative indices are reported below.
    pending.components.push_back({id, &holder, View(value), wanted, -1, at.Pointer()});
  } else if (value.is_object()) {
    reader.OnlyKeys(value, at, {"object", "index"});
    const Json* object = reader.Require(value, at, "object");
    const Json* index = reader.Require(value, at, "index");
    const JsonCursor objectAt = at.Key("object");
    const JsonCursor indexAt = at.Key("index");
    int n = -1;
    std::string path;
    // Both keys were looked up before this test, so a value lacking both gets two errors. `path`
    // only proves that the member is a string; the queue gets a view into the JSON, since this
    // local is gone on return.
    if (!object || !index || !reader.ReadString(*object, objectAt, path) || !reader.ReadInt(*index, indexAt, n)) return;
    if (n < 0) {
      reader.Error(indexAt, fmt::format("the index counts from 0, got {}", n));
      return;
    }
    pending.components.push_back({id, &holder, View(*object), wanted, n, at.Pointer()});
  } else {
    reader.Error(at, fmt::format("expected a path to an object with a {} component, {{\"object\": path, \"index\": n}} "
                                 "or null, got {}",
                                 wanted->name, JsonReader::Describe(value)));
  }
}

void FieldReader::ReadAssetRef(const FieldType& type, void* slot, const Json& value, const JsonCursor& at) {
  std::string& name = *type.assetName(slot);
  const char* kind = AssetKindName(type.assetKind);
  if (value.is_null()) {
    name.clear();
    return;
  }
  if (!value.is_string()) {
    reader.Error(at, fmt::format("expected the name of a {} or null, got {}", kind, JsonReader::Describe(value)));
    return;
  }
  const std::string_view wanted = View(value);
  if (assets.Has(type.assetKind, wanted)) {
    name = wanted;
    return;
  }
  // The name does not exist under the wanted kind. Searching the other kinds tells a reference of
  // the wrong kind from a name that is not there, and `name` keeps its old value in both cases. A
  // new asset kind has to join this list to get the more exact message.
  for (AssetKind other : {AssetKind::Mesh, AssetKind::Material, AssetKind::Sprite, AssetKind::Clip, AssetKind::Font,
                          AssetKind::Motion, AssetKind::AnimatorController}) {
    if (assets.Has(other, wanted)) {
      reader.Error(at, fmt::format("'{}' is a {}, not a {}", wanted, AssetKindName(other), kind));
      return;
    }
  }
  reader.Error(at, fmt::format("no {} named '{}'", kind, wanted));
}

void FieldReader::ReadEvent(void* slot, const Json& value, const JsonCursor& at, SceneObject& holder) {
  if (!reader.ExpectArray(value, at, "an event")) return;
  Event& event = *static_cast<Event*>(slot);
  event.bindings.clear();
  // The vector gets its final size before any binding is read, because ReadBinding queues the
  // address of its element and later growth could move it. Clearing first drops bindings the event
  // already held. A binding that fails still keeps its place, so element i matches JSON index i.
  event.bindings.resize(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const JsonCursor here = at.Index(i);
    ReadBinding(event.bindings[i], value[i], here, holder);
  }
}

// The checks build on each other: the component name gives the type, the type gives the operation,
// and the operation decides which argument fits. A step is skipped when the one before it failed,
// so an unknown component does not also produce an error about its operation.
void FieldReader::ReadBinding(EventBinding& binding, const Json& value, const JsonCursor& at, SceneObject& holder) {
  if (!reader.ExpectObject(value, at, "an event binding")) return;
  reader.OnlyKeys(value, at, {"target", "component", "operation", "argument", "dynamic"});
  const Json* target = reader.Require(value, at, "target");
  const Json* component = reader.Require(value, at, "component");
  const Json* operation = reader.Require(value, at, "operation");
  const JsonCursor targetAt = at.Key("target");
  const JsonCursor componentAt = at.Key("component");
  const JsonCursor operationAt = at.Key("operation");
  const JsonCursor argumentAt = at.Key("argument");
  bool ok = true;
  if (target && !target->is_string()) {
    reader.Error(targetAt, fmt::format("expected an object path, got {}", JsonReader::Describe(*target)));
    ok = false;
  }
  const TypeInfo* type = nullptr;
  if (component && reader.ReadString(*component, componentAt, binding.component)) {
    type = ComponentRegistry::Global().Find(binding.component);
    if (!type) reader.Error(componentAt, fmt::format("unknown component type '{}'", binding.component));
  }
  const OperationInfo* op = nullptr;
  if (type && operation && reader.ReadString(*operation, operationAt, binding.operation)) {
    op = type->FindOperation(binding.operation);
    if (!op) reader.Error(operationAt, fmt::format("{} has no operation '{}'", type->name, binding.operation));
  }
  if (!target || !type || !op || !ok) return;

  const Json* argument = JsonReader::Find(value, "argument");
  // An explicit null counts as present but not as given. An operation without an argument
  // therefore accepts "argument": null, while a dynamic binding refuses the key whatever its
  // value.
  const bool given = argument && !argument->is_null();
  std::string_view argumentPath;
  // A dynamic binding takes the value its event carries (a toggle's state, a slider's value).
  bool dynamic = false;
  if (const Json* flag = JsonReader::Find(value, "dynamic")) {
    if (!reader.ReadBool(*flag, at.Key("dynamic"), dynamic)) return;
  }
  if (dynamic) {
    if (op->arg == ArgKind::None) {
      reader.Error(at.Key("dynamic"), fmt::format("{}.{} takes no argument to take from its event", type->name, op->name));
    } else if (argument) {
      reader.Error(argumentAt, "a dynamic binding takes its argument from the event: leave \"argument\" out");
    }
  } else if (op->arg == ArgKind::None) {
    if (given) reader.Error(argumentAt, fmt::format("{}.{} takes no argument", type->name, op->name));
  } else if (!argument) {
    reader.Error(at, fmt::format("{}.{} takes {}: give it an \"argument\" or make it \"dynamic\"", type->name, op->name,
                                 ArgKindName(op->arg)));
    return;
  } else {
    // Each case reads into a local of the operation's own type, so the JSON number 3 is assigned
    // as an int for an Int operation and as a float for a Float one.
    switch (op->arg) {
      case ArgKind::Bool: {
        bool b = false;
        if (reader.ReadBool(*argument, argumentAt, b)) binding.argument = b;
        break;
      }
      case ArgKind::Int: {
        int n = 0;
        if (reader.ReadInt(*argument, argumentAt, n)) binding.argument = n;
        break;
      }
      case ArgKind::Float: {
        float f = 0;
        if (reader.ReadFloat(*argument, argumentAt, f)) binding.argument = f;
        break;
      }
      case ArgKind::String: {
        std::string s;
        if (reader.ReadString(*argument, argumentAt, s)) binding.argument = std::move(s);
        break;
      }
      case ArgKind::Object:
        binding.argument = ObjectHandle();
        if (argument->is_string()) {
          argumentPath = View(*argument);
        } else if (given) {
          reader.Error(argumentAt, fmt::format("expected an object path or null, got {}", JsonReader::Describe(*argument)));
        }
        break;
      case ArgKind::None: break;
    }
  }
  // An argument of the wrong kind has been reported by now but does not keep the binding out of
  // the queue. argumentPath is empty unless the operation takes an object and a path was given.
  pending.bindings.push_back({&binding, &holder, View(*target), type, argumentPath, at.Pointer()});
}

void FieldReader::ReadContainer(const FieldType& type, void* slot, const Json& value, const JsonCursor& at,
                                SceneObject& holder) {
  const bool fixed = type.kind == FieldKind::Array;
  if (!value.is_array() || (fixed && value.size() != type.fixedSize)) {
    if (fixed) {
      reader.Error(at, fmt::format("expected an array of {}, got {}", type.fixedSize, JsonReader::Describe(value)));
    } else {
      reader.Error(at, fmt::format("expected an array, got {}", JsonReader::Describe(value)));
    }
    return;
  }
  // A list is resized once, before any element is read, because elements may queue their own
  // addresses and a later resize could move them. An empty JSON array empties the list. For [[1,
  // 2], [3]] the outer list gets two elements, then the inner ones get two and one.
  if (!fixed) type.resize(slot, value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const JsonCursor here = at.Index(i);
    Read(*type.element, type.at(slot, i), value[i], here, holder);
  }
}

}  // namespace trifront
