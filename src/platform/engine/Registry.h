/*
 * Turns C++ classes into runtime descriptions. TRIFRONT_REGISTER defines T::StaticType, whose
 * function-local static runs detail::Define once; that fills a TypeInfo, passes a TypeBuilder to
 * the description body and gives the result to the registry. A namespace-scope bool calls
 * StaticType during static initialisation, so no explicit call is needed. Types are erased on the
 * way: FieldTypeFor and ArgOf choose at compile time the functions that later work through void*,
 * Component& and Value. These cast without checking, so a caller must pass an object of the type
 * the description was built for.
 */
#pragma once
// Describing component classes to the engine.
//
//   class Door : public Component {
//     TRIFRONT_COMPONENT(Door)
//    public:
//     float openSeconds = 1.0f;
//     ObjectHandle frame;
//     void Open();
//   };
//
//   TRIFRONT_REGISTER(Door, Component) {   // in Door.cpp, inside the class's namespace
//     TRIFRONT_FIELDS(openSeconds, frame);  // or type.Field("openSeconds", &Door::openSeconds)...
//     TRIFRONT_OPERATIONS(Open);
//   }
//
// The base named is the nearest registered one; a subclass of Door registers as
// TRIFRONT_REGISTER(SlidingDoor, Door).
//
// Field types: bool, int, float, std::string, registered enumerations (TRIFRONT_ENUM),
// Vec2/Vec3/Vec4/Quat, Color, ObjectHandle, Handle<T> of a component class, TemplateRef,
// AssetRef<K>, Event, and std::array / std::vector of these. Operations take no argument or one
// bool, int, float, std::string, SceneObject* or ObjectHandle. Receivers take one typed
// message (Message.h) by const reference.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Message.h"
#include "platform/engine/TypeInfo.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace trifront {

// A generated asset by name: a mesh, material, sprite, clip, font, motion or animator
// controller. The layer that makes
// the assets resolves the name.
template <AssetKind K>
struct AssetRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const AssetRef&, const AssetRef&) = default;
};
using MeshRef = AssetRef<AssetKind::Mesh>;
using MaterialRef = AssetRef<AssetKind::Material>;
using SpriteRef = AssetRef<AssetKind::Sprite>;
using ClipRef = AssetRef<AssetKind::Clip>;
using FontRef = AssetRef<AssetKind::Font>;
using MotionRef = AssetRef<AssetKind::Motion>;
using AnimatorControllerRef = AssetRef<AssetKind::AnimatorController>;

// Left incomplete, so a field whose enumeration lacks TRIFRONT_ENUM fails to compile where
// FieldTypeFor asks for its Info.
template <class E>
struct EnumTraits;  // specialised by TRIFRONT_ENUM

namespace detail {

// Assigns rather than constructs, so dst must already hold a live M. Once its address is in
// FieldType::copy, the template argument is what remembers the type.
template <class M>
void CopyAs(void* dst, const void* src) {
  *static_cast<M*>(dst) = *static_cast<const M*>(src);
}

// Sets just the kind and the copy function; handles, assets and enumerations add what their kind
// needs to the result.
template <class M>
FieldType Scalar(FieldKind kind) {
  FieldType t;
  t.kind = kind;
  t.copy = &CopyAs<M>;
  return t;
}

// Has no general definition, so a field type without a specialisation below fails to compile. The
// second parameter is where enable_if admits whole families, such as all enumerations.
template <class M, class = void>
struct FieldTypeFor;

template <> struct FieldTypeFor<bool> { static FieldType Make() { return Scalar<bool>(FieldKind::Bool); } };
template <> struct FieldTypeFor<int> { static FieldType Make() { return Scalar<int>(FieldKind::Int); } };
template <> struct FieldTypeFor<float> { static FieldType Make() { return Scalar<float>(FieldKind::Float); } };
template <> struct FieldTypeFor<std::string> { static FieldType Make() { return Scalar<std::string>(FieldKind::String); } };
template <> struct FieldTypeFor<Vec2> { static FieldType Make() { return Scalar<Vec2>(FieldKind::Vec2); } };
template <> struct FieldTypeFor<Vec3> { static FieldType Make() { return Scalar<Vec3>(FieldKind::Vec3); } };
template <> struct FieldTypeFor<Vec4> { static FieldType Make() { return Scalar<Vec4>(FieldKind::Vec4); } };
template <> struct FieldTypeFor<Quat> { static FieldType Make() { return Scalar<Quat>(FieldKind::Quat); } };
template <> struct FieldTypeFor<Color> { static FieldType Make() { return Scalar<Color>(FieldKind::Color); } };
template <> struct FieldTypeFor<ObjectHandle> { static FieldType Make() { return Scalar<ObjectHandle>(FieldKind::ObjectRef); } };
template <> struct FieldTypeFor<TemplateRef> { static FieldType Make() { return Scalar<TemplateRef>(FieldKind::TemplateRef); } };
template <> struct FieldTypeFor<Event> { static FieldType Make() { return Scalar<Event>(FieldKind::Event); } };

template <class T>
struct FieldTypeFor<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  // Make stores the address of this function instead of calling it. A class may hold a Handle to
  // its own type, and calling StaticType while that class is being described would re-enter the
  // static being initialised, which is undefined behaviour.
  static const TypeInfo& Target() { return T::StaticType(); }
  static FieldType Make() {
    FieldType t = Scalar<Handle<T>>(FieldKind::ComponentRef);
    t.componentType = &Target;
    return t;
  }
};

template <AssetKind K>
struct FieldTypeFor<AssetRef<K>> {
  static FieldType Make() {
    FieldType t = Scalar<AssetRef<K>>(FieldKind::AssetRef);
    t.assetKind = K;
    // Points at the name inside the ref, so code that does not know K can read or replace it in
    // place.
    t.assetName = [](void* p) { return &static_cast<AssetRef<K>*>(p)->name; };
    return t;
  }
};

template <class E>
struct FieldTypeFor<E, std::enable_if_t<std::is_enum_v<E>>> {
  static FieldType Make() {
    FieldType t = Scalar<E>(FieldKind::Enum);
    t.enumInfo = &EnumTraits<E>::Info();
    // Reverses the cast to int in MakeEnumInfo, so a listed value that fits an int comes back
    // unchanged.
    t.setEnum = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
    return t;
  }
};

// Declared ahead of the container specialisations, which call it for their element type. That
// makes nesting work: a vector of arrays of int leads to the array's type, and that to int's.
template <class M>
const FieldType& FieldTypeOf();

template <class E>
struct FieldTypeFor<std::vector<E>> {
  static FieldType Make() {
    FieldType t;
    t.kind = FieldKind::List;
    t.copy = &CopyAs<std::vector<E>>;
    t.element = &FieldTypeOf<E>();
    t.size = [](const void* p) { return static_cast<const std::vector<E>*>(p)->size(); };
    // i must be below the size. The pointer lasts only until the vector reallocates, so fetch it
    // again after a resize.
    t.at = [](void* p, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(p))[i]; };
    t.resize = [](void* p, size_t n) { static_cast<std::vector<E>*>(p)->resize(n); };
    return t;
  }
};

template <class E, size_t N>
struct FieldTypeFor<std::array<E, N>> {
  static FieldType Make() {
    FieldType t;
    t.kind = FieldKind::Array;
    t.copy = &CopyAs<std::array<E, N>>;
    t.element = &FieldTypeOf<E>();
    // The length is part of the type, so an array gets no resize function, and size answers
    // without looking at the object.
    t.fixedSize = N;
    t.size = [](const void*) { return N; };
    t.at = [](void* p, size_t i) -> void* { return &(*static_cast<std::array<E, N>*>(p))[i]; };
    return t;
  }
};

template <class M>
const FieldType& FieldTypeOf() {
  // Built on first use and kept until the program ends, so fields and container types can hold
  // plain pointers to it.
  static const FieldType type = FieldTypeFor<M>::Make();
  return type;
}

// Argument kinds of operations.
template <class A>
struct ArgOf;
template <> struct ArgOf<bool> { static constexpr ArgKind kind = ArgKind::Bool; static bool Get(const Value& v) { return v.AsBool(); } };
template <> struct ArgOf<int> { static constexpr ArgKind kind = ArgKind::Int; static int Get(const Value& v) { return v.AsInt(); } };
template <> struct ArgOf<float> { static constexpr ArgKind kind = ArgKind::Float; static float Get(const Value& v) { return v.AsFloat(); } };
template <> struct ArgOf<std::string> { static constexpr ArgKind kind = ArgKind::String; static const std::string& Get(const Value& v) { return v.AsString(); } };
template <> struct ArgOf<ObjectHandle> { static constexpr ArgKind kind = ArgKind::Object; static ObjectHandle Get(const Value& v) { return v.AsObject(); } };
// Shares ArgKind::Object with ObjectHandle but resolves the handle at the moment of the call. The
// object may have ended by then, so the method must be ready for null.
template <> struct ArgOf<SceneObject*> { static constexpr ArgKind kind = ArgKind::Object; static SceneObject* Get(const Value& v) { return v.AsObject().Get(); } };

// Finds the overridden hooks at compile time. &T::OnUpdate has type void (Component::*)() while T
// merely inherits Component's version; an override in T, or in a class between, changes the class
// in that type and sets the bit. A class overriding just OnUpdate and OnLateUpdate yields
// kHookUpdate | kHookLateUpdate.
template <class T>
constexpr unsigned HooksOf() {
  unsigned hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) hooks |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>) hooks |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
  return hooks;
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  using Class = T;
  // Keeps a reference, so the TypeInfo must outlive the builder; Define holds it on the heap until
  // the description is finished.
  explicit TypeBuilder(TypeInfo& info) : info(info) {}

  // C is deduced apart from T because a pointer to an inherited member carries the class that
  // declared it, not the class being registered.
  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    // Must stay ahead of the push_back, which moves name away.
    assert(!info.FindField(name) && "field registered twice");
    info.fields.push_back({std::move(name), &detail::FieldTypeOf<M>(),
                           [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); }});
    return *this;
  }

  // The pointer's parameter list selects between this overload and the next. A const method
  // matches neither. Whatever the method returns is dropped.
  template <class C, class R>
  TypeBuilder& Operation(std::string name, R (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>);
    info.operations.push_back({std::move(name), ArgKind::None,
                               [method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }

  // Const and reference are stripped before the lookup, so a method taking const std::string& uses
  // ArgOf<std::string>. The invoker converts without checking the kind; SceneObject::Send tests
  // FitsAs first.
  template <class C, class R, class A>
  TypeBuilder& Operation(std::string name, R (C::*method)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Arg = detail::ArgOf<std::remove_cvref_t<A>>;
    info.operations.push_back({std::move(name), Arg::kind, [method](Component& c, const Value& v) {
                                 (static_cast<T&>(c).*method)(Arg::Get(v));
                               }});
    return *this;
  }

  // A typed message this class receives: void OnHit(const Hit&).
  template <class C, class M>
  TypeBuilder& Receive(void (C::*handler)(const M&)) {
    static_assert(std::is_base_of_v<C, T>);
    const MessageInfo& message = M::StaticMessage();
    // Messages are told apart by the address of their MessageInfo. The search covers this class's
    // own list, so a subclass may register a message its base also receives.
    assert(std::none_of(info.receivers.begin(), info.receivers.end(),
                        [&](const ReceiverInfo& r) { return r.message == &message; }) &&
           "message received twice");
    // The void pointer must point to an M. Send(const M&) ensures it by passing M's own
    // MessageInfo together with the message.
    info.receivers.push_back({&message, [handler](Component& c, const void* m) {
                                (static_cast<T&>(c).*handler)(*static_cast<const M*>(m));
                              }});
    return *this;
  }

 private:
  TypeInfo& info;
};

namespace detail {
// Runs inside the initialisation of T's static in StaticType, hence once per class. The
// description body must not ask for T::StaticType() itself.
template <class T, class Base>
TypeInfo& Define(const char* name, void (*describe)(TypeBuilder<T>&)) {
  static_assert(std::is_base_of_v<Base, T>);
  // TrifrontSelf is inherited, so a subclass without its own TRIFRONT_COMPONENT still has the
  // alias, but it names the base. Comparing for equality catches that, where testing for existence
  // would not.
  static_assert(std::is_same_v<typename T::TrifrontSelf, T>, "TRIFRONT_COMPONENT names another class");
  static_assert(std::is_same_v<typename Base::TrifrontSelf, Base>,
                "the base named in TRIFRONT_REGISTER is not a registered component class");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  // Asking for the base here registers it first, whatever order the source files' statics are
  // initialised in.
  info->base = &Base::StaticType();
  info->cppType = &typeid(T);
  info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  // An abstract class, or one without a default constructor, is still registered and can serve as
  // a base, but gets no create or recreate function.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    // Ends the component and builds a fresh T at the same address, without allocating. c must be
    // exactly a T, not a subclass, because a plain T is what gets built. Every member starts over,
    // including what was set after construction.
    info->recreate = [](Component& c) -> Component* {
      T* old = static_cast<T*>(&c);
      old->~T();
      return ::new (static_cast<void*>(old)) T();
    };
  }
  info->hooks = HooksOf<T>();
  TypeBuilder<T> builder(*info);
  describe(builder);
  // The registry takes ownership and info is null from here on, so the reference Add returns is
  // the one to keep.
  return ComponentRegistry::Global().Add(std::move(info));
}
}  // namespace detail

template <class E>
EnumInfo MakeEnumInfo(const char* name, std::initializer_list<std::pair<const char*, E>> values) {
  EnumInfo info;
  // Content names the enumeration without its namespaces.
  const std::string_view qualified = name;
  // For "ns::Kind" the last "::" is at 2, so the name starts at 4 and is "Kind". A name without
  // "::" is kept whole.
  const size_t colons = qualified.rfind("::");
  info.name = colons == std::string_view::npos ? qualified : qualified.substr(colons + 2);
  for (const auto& [n, v] : values) info.values.emplace_back(n, static_cast<int>(v));
  return info;
}

}  // namespace trifront

// Inside a component class, first thing. Every class of which components are made needs it
// (and TRIFRONT_REGISTER), a subclass too: one without would run as its base.
#define TRIFRONT_COMPONENT(T)                                         \
 public:                                                              \
  using TrifrontSelf = T;                                             \
  static const ::trifront::TypeInfo& StaticType();                    \
  const ::trifront::TypeInfo& Type() const override { return StaticType(); }

// In the class's source file, inside its namespace, followed by the description body.
#define TRIFRONT_REGISTER(T, Base)                                                          \
  static void TrifrontDescribe_##T(::trifront::TypeBuilder<T>&);                           \
  const ::trifront::TypeInfo& T::StaticType() {                                             \
    static const ::trifront::TypeInfo& info =                                               \
        ::trifront::detail::Define<T, Base>(#T, &TrifrontDescribe_##T);                     \
    return info;                                                                            \
  }                                                                                         \
  [[maybe_unused]] static const bool trifrontRegistered_##T = (T::StaticType(), true);     \
  static void TrifrontDescribe_##T([[maybe_unused]] ::trifront::TypeBuilder<T>& type)

// Inside a TRIFRONT_REGISTER body: fields and operations by their names in code, each written
// once. TRIFRONT_FIELDS(openSeconds, frame); is type.Field("openSeconds", &Door::openSeconds)...
#define TRIFRONT_FIELDS(...) TRIFRONT_FOR_EACH(TRIFRONT_FIELD_, __VA_ARGS__)
#define TRIFRONT_OPERATIONS(...) TRIFRONT_FOR_EACH(TRIFRONT_OPERATION_, __VA_ARGS__)
// Relies on the parameter being called type, as TRIFRONT_REGISTER names it. It is a reference, so
// the reference is removed before Class can be named. The semicolon is part of the macro because
// TRIFRONT_FOR_EACH puts nothing between its results.
#define TRIFRONT_FIELD_(f) type.Field(#f, &std::remove_reference_t<decltype(type)>::Class::f);
#define TRIFRONT_OPERATION_(op) type.Operation(#op, &std::remove_reference_t<decltype(type)>::Class::op);

// TRIFRONT_FOR_EACH(M, a, b, c) is M(a) M(b) M(c), for up to 64 arguments.
#define TRIFRONT_PARENS ()
// Each level passes its arguments through the next one four times, giving 4 * 4 * 4 = 64 uses of
// TRIFRONT_EXPAND1. Every pass makes the preprocessor scan the text again, and each scan can
// unfold one more step of the list.
#define TRIFRONT_EXPAND(...) TRIFRONT_EXPAND3(TRIFRONT_EXPAND3(TRIFRONT_EXPAND3(TRIFRONT_EXPAND3(__VA_ARGS__))))
#define TRIFRONT_EXPAND3(...) TRIFRONT_EXPAND2(TRIFRONT_EXPAND2(TRIFRONT_EXPAND2(TRIFRONT_EXPAND2(__VA_ARGS__))))
#define TRIFRONT_EXPAND2(...) TRIFRONT_EXPAND1(TRIFRONT_EXPAND1(TRIFRONT_EXPAND1(TRIFRONT_EXPAND1(__VA_ARGS__))))
#define TRIFRONT_EXPAND1(...) __VA_ARGS__
// With no arguments __VA_OPT__ yields nothing; otherwise the macro would be applied to an empty
// name.
#define TRIFRONT_FOR_EACH(macro, ...) __VA_OPT__(TRIFRONT_EXPAND(TRIFRONT_FOR_EACH_STEP(macro, __VA_ARGS__)))
// A macro is not expanded again inside its own expansion, so the step cannot call itself. It
// leaves TRIFRONT_FOR_EACH_AGAIN followed by TRIFRONT_PARENS, which becomes () too late for this
// scan. For (M, a, b) the first scan leaves M(a) and a pending call, and the next turns that call
// into M(b), where the empty rest ends the chain.
#define TRIFRONT_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(TRIFRONT_FOR_EACH_AGAIN TRIFRONT_PARENS(macro, __VA_ARGS__))
// Yields just the step's name; the argument list that follows it completes the call on the rescan.
#define TRIFRONT_FOR_EACH_AGAIN() TRIFRONT_FOR_EACH_STEP

// At global scope, after the enumeration: TRIFRONT_ENUM(ns::Kind, {"A", ns::Kind::A}, ...)
#define TRIFRONT_ENUM(E, ...)                                                            \
  template <>                                                                            \
  struct trifront::EnumTraits<E> {                                                       \
    static const ::trifront::EnumInfo& Info() {                                          \
      static const ::trifront::EnumInfo info = ::trifront::MakeEnumInfo<E>(#E, {__VA_ARGS__}); \
      return info;                                                                       \
    }                                                                                    \
  };
