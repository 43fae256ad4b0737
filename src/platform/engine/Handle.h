#pragma once
// Weak handles: the only way to keep a reference to a scene object or component across
// frames. A handle reads as null once its target has been destroyed (at the end of the frame
// in which Destroy was called). Handles are plain values, cheap to copy and compare.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace trifront {

class Component;
class SceneObject;

struct HandleId {
  uint32_t index = 0;  // 0 is the null handle
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(HandleId, HandleId) = default;
};

// The process-wide table behind handles. Single-threaded, like the engine.
class HandleTable {
 public:
  static HandleId Register(void* target);
  static void Release(HandleId id);
  static void* Resolve(HandleId id) {
    const auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.target : nullptr;
  }

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
};

// T may be incomplete where a handle is declared (a class's own static Instance field).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : handleId(target ? target->Id() : HandleId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : handleId(other.Get() ? other.Id() : HandleId{}) {}

  static Handle FromId(HandleId id) {
    Handle h;
    h.handleId = id;
    return h;
  }

  T* Get() const {
    static_assert(std::disjunction_v<std::is_same<T, SceneObject>, std::is_base_of<Component, T>>,
                  "handles point at scene objects or components");
    void* p = HandleTable::Resolve(handleId);
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return static_cast<SceneObject*>(p);
    } else {
      return static_cast<T*>(static_cast<Component*>(p));
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  HandleId Id() const { return handleId; }
  void Reset() { handleId = {}; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.handleId == b.handleId; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return !a; }

 private:
  HandleId handleId;
};

using ObjectHandle = Handle<SceneObject>;

}  // namespace trifront

template <>
struct std::hash<trifront::HandleId> {
  size_t operator()(trifront::HandleId id) const noexcept {
    return std::hash<uint64_t>()((uint64_t(id.generation) << 32) | id.index);
  }
};
