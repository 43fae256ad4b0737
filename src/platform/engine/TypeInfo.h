#pragma once
// What the engine knows about a component class: its name in content files, how to make
// one, its fields and its operations. The content loader, UI events, calls by name,
// messages and template copies all go through this, so a name in a file and a name in code
// cannot drift apart. Classes describe themselves with TRIFRONT_REGISTER (Registry.h).

#include "platform/engine/Value.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace trifront {

class Component;
struct MessageInfo;
struct TypeInfo;

enum class FieldKind {
  Bool, Int, Float, String, Enum, Vec2, Vec3, Vec4, Quat, Color,
  ObjectRef,     // Handle<SceneObject>
  ComponentRef,  // Handle<T> for a component class T
  TemplateRef,   // TemplateRef
  AssetRef,      // AssetRef<K>: a generated mesh, material, sprite, clip or font by name
  Event,         // Event: bindings of operations to call
  Array,         // std::array<E, N>
  List,          // std::vector<E>
};

enum class AssetKind { Mesh, Material, Sprite, Clip, Font, Motion, AnimatorController, Count };

const char* FieldKindName(FieldKind kind);
const char* AssetKindName(AssetKind kind);

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;

  const int* Find(std::string_view valueName) const;
  const std::string* NameOf(int value) const;
};

// Describes the storage of one field type. Containers describe their element; every
// reference kind stores exactly one HandleId (see ForEachHandle).
struct FieldType {
  FieldKind kind{};
  void (*copy)(void* dst, const void* src) = nullptr;
  // Array and List
  const FieldType* element = nullptr;
  size_t fixedSize = 0;                           // Array
  size_t (*size)(const void*) = nullptr;          // Array and List
  void* (*at)(void*, size_t) = nullptr;           // Array and List
  void (*resize)(void*, size_t) = nullptr;        // List
  // Enum: the values, and a store of one of them by number
  const EnumInfo* enumInfo = nullptr;
  void (*setEnum)(void*, int) = nullptr;
  // ComponentRef: the class the reference must point at (lazy: classes register in any order)
  const TypeInfo& (*componentType)() = nullptr;
  // AssetRef: its kind, and the name it holds
  AssetKind assetKind{};
  std::string* (*assetName)(void*) = nullptr;

  bool IsReference() const {
    return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef || kind == FieldKind::TemplateRef;
  }
};

struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  std::function<void*(Component&)> address;

  void* Address(Component& c) const { return address(c); }
  const void* Address(const Component& c) const { return address(const_cast<Component&>(c)); }
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> invoke;
};

// A typed message this class receives (Message.h).
struct ReceiverInfo {
  const MessageInfo* message = nullptr;
  std::function<void(Component&, const void*)> invoke;
};

// Lifecycle hooks a class overrides that need a per-frame list; detected at registration so
// that only classes that tick are ticked.
enum HookFlags : unsigned { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  const std::type_info* cppType = nullptr;           // the C++ class registered under this name
  bool (*isInstance)(const Component&) = nullptr;    // the component is of that class or derived from it
  std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract classes
  // Ends the component and makes a fresh one of this class in its place (a pooled copy's
  // reuse); the component must be of exactly this class. Set with create.
  Component* (*recreate)(Component&) = nullptr;
  unsigned hooks = 0;
  std::vector<FieldInfo> fields;          // this class's own, in declaration order
  std::vector<OperationInfo> operations;  // this class's own
  std::vector<ReceiverInfo> receivers;    // this class's own

  bool IsA(const TypeInfo& other) const;
  // Searches this class, then its bases.
  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view opName) const;
  const ReceiverInfo* FindReceiver(const MessageInfo& message) const;
  // Every field, bases first.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Global();

  const TypeInfo* Find(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;

  // Used by TRIFRONT_REGISTER. Two classes under one name stop the program, naming both.
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  // Checks that every class names its nearest registered base in TRIFRONT_REGISTER, so that
  // no component of a family is taken for another's base: a mistake stops the program,
  // naming both classes. Runs once per process, when the first engine starts.
  void CheckFamilies() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> types;
};

// Calls fn with every object and component reference stored in a field of the given type at
// `address`, event targets and object arguments included. Template references are not visited: they name a prototype, not a part of it.
void ForEachHandle(const FieldType& type, void* address, const std::function<void(HandleId&)>& fn);

}  // namespace trifront
