#pragma once
// The engine: scenes, the frame loop, time, the scheduler, lookups, spawning and deferred
// destruction. One Engine runs the game; tests make as many as they like.

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/ObjectIndex.h"
#include "platform/engine/ObjectPools.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Scratch.h"
#include "platform/engine/Time.h"
#include "platform/engine/TreeCopy.h"

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace trifront {

// A reference to an object template: a prototype tree that spawning copies.
struct TemplateRef {
  ObjectHandle root;
  SceneObject* Get() const { return root.Get(); }
  explicit operator bool() const { return static_cast<bool>(root); }
};

// Fills a new, not yet live scene with its objects. Returns false (after logging why) when
// the scene cannot be built; the current scene then stays.
using SceneBuilder = std::function<bool(Scene&)>;

struct SceneEntry {
  std::string name;
  int buildIndex = -1;
  SceneBuilder build;
};

// An asynchronous scene load: progress runs from 0 to 0.9 while the scene is built, then
// the load is done once the scene has replaced the loaded ones.
struct SceneLoad {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool failed = false;
};

// Opens the engine's internal operations to the engine's own classes only: game code cannot
// make one.
class EngineKey {
  friend class Component;
  friend class Engine;
  friend class Scene;
  friend class SceneObject;
  EngineKey() = default;
};

class Engine {
 public:
  explicit Engine(std::unique_ptr<RealClock> clock = std::make_unique<ManualClock>());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The frame -----------------------------------------------------------------------------
  // Runs one frame with the time the real clock has moved since the last.
  void Frame();
  // For headless runs and tests on a ManualClock: advances it by dt seconds and runs a frame.
  void Step(double dt);
  void StepFrames(int frames, double dt);
  RealClock& GetClock() { return *clock; }

  // Asks the main loop to stop after this frame (the game's Quit).
  void RequestQuit(int exitCode = 0) { quitRequested = true; quitCode = exitCode; }
  bool QuitRequested() const { return quitRequested; }
  int QuitCode() const { return quitCode; }

  Time& GetTime() { return time; }
  Random& GetRandom() { return random; }
  Scheduler& GetScheduler() { return scheduler; }

  // Systems and services -------------------------------------------------------------------
  template <class T> T& AddSystem(std::unique_ptr<T> system);
  // The first system added that is a T (or derives from it); null when none is. Constant time
  // after the first lookup of each T: hot paths ask every frame. Game thread only (the answer
  // is kept in the engine).
  template <class T> T* GetSystem() const;
  // Services are borrowed: the caller keeps them alive while the engine uses them.
  template <class T> void SetService(T* service) { services[std::type_index(typeid(T))] = service; }
  template <class T> T* GetService() const;
  // Objects the engine owns for the layers, one of each type, made (default-constructed) on
  // first use and kept for the engine's life: a layer's settings from its own section of
  // config.json, the registries game code fills as it runs.
  template <class T> T& Owned();

  // Scenes -------------------------------------------------------------------------------
  void RegisterScene(SceneEntry entry);
  const std::vector<SceneEntry>& SceneList() const { return sceneEntries; }
  const SceneEntry* FindScene(std::string_view name) const;
  const SceneEntry* FindScene(int buildIndex) const;
  // Starts loading at the next frame. Returns null (after logging) for an unknown scene.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  // Builds and activates a scene at once, outside the frame (start-up and tests). Asked from
  // inside a frame or another scene change, it logs an error and loads asynchronously.
  bool LoadSceneNow(std::string_view name);
  Scene* ActiveScene() const { return loaded.empty() ? nullptr : loaded.front().get(); }
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return loaded; }
  Scene& KeptObjects() { return *kept; }
  // Moves a root object into the scene of objects kept across loads.
  void KeepAcrossLoads(SceneObject& object);

  // Objects ------------------------------------------------------------------------------
  // Creates an active object at the root of the active scene (or of the kept objects when
  // no scene is loaded).
  SceneObject& CreateObject(std::string name);
  // Marks for destruction at the end of this frame, or after delaySeconds of game time.
  void Destroy(SceneObject& object, float delaySeconds = 0);
  void Destroy(Component& component);

  // Templates: prototypes are held in a scene that is never live; spawning deep-copies one
  // with its field values, remapping references inside it to the copy.
  Scene& Templates() { return *templates; }
  SceneObject& Spawn(const SceneObject& prototype, const Vec3& position, const Quat& rotation,
                     SceneObject* parent = nullptr);
  SceneObject& Spawn(const SceneObject& prototype, SceneObject* parent = nullptr);
  // Copies a prototype into the given scene (under parent, or as a new root) keeping the
  // prototype's local transform. Loaders build scenes that are not live yet with it; in a
  // live scene the copy joins the frame at once, as with Spawn.
  SceneObject& SpawnInto(Scene& scene, const SceneObject& prototype, SceneObject* parent = nullptr);

  // Pools: a destroyed copy of a prototype in Templates() is kept for reuse (up to the
  // pool's limit, ObjectPools::kDefaultLimit unless set) and the next spawn of that
  // prototype takes it; see the runtime contract in Component.h. Prewarm makes copies ahead,
  // so that spawning up to `count` at once allocates nothing, and raises the limit to count.
  void Prewarm(const SceneObject& prototype, size_t count);
  void SetPoolLimit(const SceneObject& prototype, size_t limit);  // 0: never reuse its copies
  size_t PooledCount(const SceneObject& prototype) const { return pools.Count(prototype); }

  // Lookups in the loaded scenes and the kept objects ------------------------------------
  // Active objects come from an index kept up to date as objects are activated, so these
  // cost nothing like a walk of the scenes. Which of several matches comes first is not
  // defined; objects and components being destroyed are left out.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // The same into `out`, cleared first: a vector the caller keeps from frame to frame keeps its
  // room, so once it is big enough the lookup allocates nothing.
  void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  // The index itself, no copy: active objects with the tag, those being destroyed included.
  // Valid until an object is next activated, deactivated or retagged.
  std::span<SceneObject* const> ObjectsWithTag(std::string_view tag) const { return index.WithTag(tag); }
  // Object path from a root of a loaded scene or of the kept objects, names joined by '/'.
  SceneObject* FindPath(std::string_view path) const;
  // Components of class T or derived from it on active objects (from the index), or with
  // includeInactive on every object of the loaded scenes and the kept objects (a walk).
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  void ForEachLiveObject(const std::function<void(SceneObject&)>& fn) const;

  // Used by scene objects and components; not for game code.
  void OnAttached(SceneObject& object, EngineKey);  // joined a live parent or scene
  void Activate(SceneObject& root, EngineKey);
  void Deactivate(SceneObject& root, EngineKey);
  void EnableComponent(Component& c, EngineKey);
  void DisableComponent(Component& c, EngineKey);
  // After a move: marks the subtree destroying as its new parent is, or as it was destroyed itself.
  void FollowDestruction(SceneObject& moved, EngineKey);
  void Indexed(Component& c, EngineKey);  // added to an object active in a live scene
  void Retagged(SceneObject& object, EngineKey);

 private:
  Scene& SpawnScene(SceneObject* parent);  // where a spawned copy goes
  // A remapped copy of prototype linked into scene, not yet attached (no lifecycle).
  SceneObject& CopyInto(Scene& scene, const SceneObject& prototype, SceneObject* parent);
  void RunPendingStarts();
  void RunList(std::vector<Component*>& list, void (Component::*hook)());
  void Sweep();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& c);
  // Ends a component for good: its sequences and calls, then OnDestroy if it was created.
  void EndComponent(Component& c);
  void ProcessSceneLoads();
  bool BuildAndActivate(const SceneEntry& entry, const std::shared_ptr<SceneLoad>& load);
  void UnloadScene(Scene& scene);
  void MakeLive(std::unique_ptr<Scene> staged);
  void Register(std::vector<Component*>& list, int& slot, Component& c);
  void Unregister(std::vector<Component*>& list, int& slot);
  void Compact(std::vector<Component*>& list, int Component::*slot);

  std::unique_ptr<RealClock> clock;
  double lastClock = 0;
  Time time;
  Random random;
  Scheduler scheduler{time};

  // A small number per system type asked for, the same in every engine: its slot in systemCache.
  template <class T> static size_t SystemSlot();
  inline static std::atomic<size_t> nextSystemSlot{0};
  struct CachedSystem {
    void* system = nullptr;  // the T* of the slot's type; null when no system is one
    bool known = false;
  };

  std::vector<std::unique_ptr<EngineSystem>> systems;
  // Lookups already answered; emptied whenever the system list changes.
  mutable std::vector<CachedSystem> systemCache;
  std::unordered_map<std::type_index, void*> services;
  std::unordered_map<std::type_index, std::shared_ptr<void>> owned;

  std::vector<SceneEntry> sceneEntries;
  std::vector<std::unique_ptr<Scene>> loaded;
  std::unique_ptr<Scene> kept;
  std::unique_ptr<Scene> templates;
  struct PendingLoad {
    SceneEntry entry;
    std::shared_ptr<SceneLoad> load;
    std::unique_ptr<Scene> staged;
  };
  std::vector<PendingLoad> pendingLoads;

  ObjectIndex index;
  ObjectPools pools;
  TreeCopy copier{*this};
  mutable Scratch<SceneObject*> objectScratch;  // lent to const lookups too
  Scratch<ObjectHandle> handleScratch;
  Scratch<HandleId> idScratch;

  std::vector<Component*> updateList, fixedList, lateList, startList;
  bool listsDirty = false;
  static constexpr size_t kDoomedReserve = 256;
  std::vector<ObjectHandle> doomedObjects;
  std::vector<HandleId> doomedComponents;
  bool tearingDown = false;
  bool changingScenes = false;  // inside LoadSceneNow
  bool quitRequested = false;
  int quitCode = 0;
};

// -----------------------------------------------------------------------------------------

template <class T>
T& Engine::AddSystem(std::unique_ptr<T> system) {
  T& ref = *system;
  systems.push_back(std::move(system));
  systemCache.clear();
  return ref;
}

template <class T>
size_t Engine::SystemSlot() {
  static const size_t slot = nextSystemSlot.fetch_add(1, std::memory_order_relaxed);
  return slot;
}

template <class T>
T* Engine::GetSystem() const {
  const size_t slot = SystemSlot<std::remove_cv_t<T>>();
  if (slot < systemCache.size() && systemCache[slot].known) return static_cast<T*>(systemCache[slot].system);
  T* found = nullptr;
  for (const auto& s : systems) {
    if ((found = dynamic_cast<T*>(s.get()))) break;
  }
  // While the systems are being destroyed the list is no longer what the cache says.
  if (!tearingDown) {
    if (slot >= systemCache.size()) systemCache.resize(slot + 1);
    systemCache[slot] = {const_cast<std::remove_cv_t<T>*>(found), true};
  }
  return found;
}

template <class T>
T& Engine::Owned() {
  std::shared_ptr<void>& slot = owned[std::type_index(typeid(T))];
  if (!slot) slot = std::make_shared<T>();
  return *static_cast<T*>(slot.get());
}

template <class T>
T* Engine::GetService() const {
  auto it = services.find(std::type_index(typeid(T)));
  return it == services.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive) {
    index.ForEachOfType(T::StaticType(), [&](Component& c) {
      auto* t = dynamic_cast<T*>(&c);  // T may be a class that did not register itself
      if (t && !c.IsDestroying()) out.push_back(t);
    });
    return out;
  }
  auto visit = [&](const Scene& s) {
    for (const auto& root : s.Roots()) {
      auto found = root->GetComponentsInChildren<T>(true);
      out.insert(out.end(), found.begin(), found.end());
    }
  };
  for (const auto& s : loaded) visit(*s);
  visit(*kept);
  return out;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  if (!includeInactive) {
    T* found = nullptr;
    index.ForEachOfType(T::StaticType(), [&](Component& c) {
      if (!found && !c.IsDestroying()) found = dynamic_cast<T*>(&c);
    });
    return found;
  }
  auto visit = [&](const Scene& s) -> T* {
    for (const auto& root : s.Roots()) {
      if (T* t = root->GetComponentInChildren<T>(true)) return t;
    }
    return nullptr;
  };
  for (const auto& s : loaded) {
    if (T* t = visit(*s)) return t;
  }
  return visit(*kept);
}

}  // namespace trifront
