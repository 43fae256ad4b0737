/*
 * Runs the life of scene objects: the frame, activation, deferred destruction, scene replacement
 * and spawning. Frame fixes the order of the phases. Activate and Deactivate walk a tree and hand
 * its components to EnableComponent and DisableComponent, which keep the lists that RunList and
 * RunPendingStarts go through. Destroy only marks and queues, and Sweep later runs the last
 * handlers and frees. Handlers may call back into the engine, so loops go by index, queues hold
 * handles or ids, and flags are read again after a hook.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Log.h"
#include "platform/engine/OwnedList.h"
#include "platform/engine/TreeWalk.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace trifront {

Engine::Engine(std::unique_ptr<RealClock> c) : clock(std::move(c)) {
  // The static makes the check run once per process, with the first engine.
  static const bool familiesChecked = (ComponentRegistry::Global().CheckFamilies(), true);
  (void)familiesChecked;
  lastClock = clock->Now();
  kept = std::make_unique<Scene>(*this, "KeptObjects", -1);
  // Live from the start, so objects moved here can be active between scenes. The template scene is
  // not made live, which keeps prototypes from being activated by OnAttached.
  kept->live = true;
  templates = std::make_unique<Scene>(*this, "Templates", -1);
  // A firefight ends dozens of bullets a frame; Sweep hands the room on from list to list.
  doomedObjects.reserve(kDoomedReserve);
  doomedComponents.reserve(kDoomedReserve);
}

Engine::~Engine() {
  // From here on DestroyNow frees pooled copies instead of giving them back, and LoadSceneNow no
  // longer swaps scenes.
  tearingDown = true;
  while (!loaded.empty()) {
    UnloadScene(*loaded.back());
    loaded.pop_back();
  }
  // Scenes go while the systems still exist, since UnloadScene notifies each system and handlers
  // may use them.
  UnloadScene(*kept);
  pendingLoads.clear();
  pools.Clear();
  templates.reset();
  kept.reset();
  systemCache.clear();
  systems.clear();
}

// The frame ---------------------------------------------------------------------------------

void Engine::Step(double dt) {
  // Only a manual clock is moved by dt; with another clock the frame measures the time itself.
  if (auto* manual = dynamic_cast<ManualClock*>(clock.get())) manual->Advance(dt);
  Frame();
}

void Engine::StepFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::Frame() {
  const double now = clock->Now();
  // A clock that steps back counts as 0, and a stall is cut to the limit: with a limit of 0.1, a
  // pause of 2 seconds counts as 0.1.
  const double elapsed = std::clamp(now - lastClock, 0.0, static_cast<double>(time.maximumDeltaTime));
  lastClock = now;
  time.v.unscaledDeltaTime = static_cast<float>(elapsed);
  time.v.realTime += elapsed;
  time.v.deltaTime = static_cast<float>(elapsed * std::max(0.0f, time.timeScale));
  time.v.time += time.deltaTime;
  time.v.inFrame = true;

  // Comes before the pending starts, so a scene that goes live now has its OnStart calls in this
  // same frame.
  ProcessSceneLoads();
  RunPendingStarts();
  for (auto& s : systems) s->BeginFrame();

  // Fixed steps are paid for out of game time, so they slow down with the time scale.
  const float frameDelta = time.deltaTime;
  // With a step of 0.02, fixed time 1.00 and game time 1.05, two steps run, up to 1.04, and the
  // remaining 0.01 waits. The small tolerance keeps rounding from putting off a step that is due.
  while (time.fixedDeltaTime > 0 && time.fixedTime + time.fixedDeltaTime <= time.time + 1e-9) {
    const float step = time.fixedDeltaTime;
    time.v.fixedTime += step;
    // During a fixed step deltaTime reads as the step; the frame's own value is put back after the
    // loop.
    time.v.deltaTime = step;
    time.v.inFixedStep = true;
    RunList(fixedList, &Component::OnFixedUpdate);
    for (auto& s : systems) s->FixedStep(step);
    time.v.inFixedStep = false;
  }
  time.v.deltaTime = frameDelta;

  // Components enabled during the fixed steps get their OnStart before the first OnUpdate.
  RunPendingStarts();
  RunList(updateList, &Component::OnUpdate);
  for (auto& s : systems) s->Update();
  scheduler.RunDueCalls();
  scheduler.ResumeSequences();
  RunList(lateList, &Component::OnLateUpdate);
  for (auto& s : systems) s->LateUpdate();
  // Runs when no update list is being walked, because it moves their entries.
  Sweep();
  for (auto& s : systems) s->EndFrame();
  time.v.inFrame = false;
  ++time.v.frameCount;
}

void Engine::RunList(std::vector<Component*>& list, void (Component::*hook)()) {
  // By index and up to the length at the start: components that join during the pass wait
  // for the next frame, and leaving ones are nulled rather than erased.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    // Read from the list at its turn, so a component that an earlier hook disabled is skipped.
    if (Component* c = list[i]) (c->*hook)();
  }
}

void Engine::RunPendingStarts() {
  // The size is read again each time: a component enabled by another's OnStart is started in this
  // same pass.
  for (size_t i = 0; i < startList.size(); ++i) {
    Component* c = startList[i];
    if (!c) continue;
    startList[i] = nullptr;
    // Cleared before OnStart, so disabling the component in there does not touch this list again.
    c->startSlot = -1;
    if (!c->live || c->started) continue;
    c->started = true;
    c->OnStart();
    // OnStart may have disabled the component. One that it disabled and enabled again is already
    // listed, and Register then does nothing.
    if (!c->live) continue;
    const unsigned hooks = c->Type().hooks;
    if (hooks & kHookUpdate) Register(updateList, c->updateSlot, *c);
    if (hooks & kHookFixedUpdate) Register(fixedList, c->fixedSlot, *c);
    if (hooks & kHookLateUpdate) Register(lateList, c->lateSlot, *c);
  }
  startList.clear();
}

void Engine::Register(std::vector<Component*>& list, int& slot, Component& c) {
  // The slot is both the position in the list and the sign of membership; -1 means not listed.
  if (slot >= 0) return;
  slot = static_cast<int>(list.size());
  list.push_back(&c);
}

void Engine::Unregister(std::vector<Component*>& list, int& slot) {
  if (slot < 0) return;
  // The entry is only emptied, so the slots of the others stay right until Sweep compacts the
  // lists.
  list[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  listsDirty = true;
}

void Engine::Compact(std::vector<Component*>& list, int Component::*slot) {
  size_t out = 0;
  for (Component* c : list) {
    if (!c) continue;
    // Order is kept while slots move down: A, empty, B becomes A, B and the slot of B goes from 2
    // to 1.
    c->*slot = static_cast<int>(out);
    list[out++] = c;
  }
  list.resize(out);
}

// Lifecycle ---------------------------------------------------------------------------------

void Engine::OnAttached(SceneObject& object, EngineKey) {
  // A root takes its activity from the scene, so objects of a scene that is still being built stay
  // dormant until MakeLive.
  const bool parentActive = object.parent ? object.parent->activeInHierarchy : object.scene->live;
  if (parentActive && object.activeSelf) Activate(object, {});
}

// Works in three passes: mark and index the whole tree, create, then enable. A branch that is
// switched off itself, or already active, is left out with everything below it.
void Engine::Activate(SceneObject& root, EngineKey) {
  auto nodes = objectScratch.Borrow();
  auto stack = objectScratch.Borrow();
  WalkTree(root, WalkOrder::Forward, *stack, [&](SceneObject& o) {
    if (!o.activeSelf || o.activeInHierarchy) return false;
    o.activeInHierarchy = true;
    // Indexed before any handler runs, so an OnCreate can already find the other objects of its
    // tree by tag or type.
    index.AddObject(o);
    for (const auto& c : o.components) index.AddComponent(*c);
    nodes->push_back(&o);
    return true;
  });
  // Every component of the tree is created before any is enabled.
  for (SceneObject* o : *nodes) {
    o->created = true;
    // By index with a fresh size, because OnCreate may add components to this object.
    for (size_t i = 0; i < o->components.size(); ++i) {
      Component& c = *o->components[i];
      // An earlier handler may have deactivated the object; its remaining components then wait for
      // the next activation.
      if (c.created || c.destroying || !o->activeInHierarchy) continue;
      c.created = true;
      c.OnCreate();
    }
  }
  for (SceneObject* o : *nodes) {
    for (size_t i = 0; i < o->components.size(); ++i) {
      Component& c = *o->components[i];
      // Checked before each component, since the OnEnable of one may deactivate or destroy the
      // object.
      if (!o->activeInHierarchy || o->destroying) break;
      if (c.enabled && c.created && !c.destroying) EnableComponent(c, {});
    }
  }
}

void Engine::Deactivate(SceneObject& root, EngineKey) {
  auto nodes = objectScratch.Borrow();
  auto stack = objectScratch.Borrow();
  WalkTree(root, WalkOrder::Mirrored, *stack, [&](SceneObject& o) {
    if (!o.activeInHierarchy) return false;
    // Cleared for the whole tree before the first OnDisable, so each handler sees all of it as
    // inactive.
    o.activeInHierarchy = false;
    index.RemoveObject(o);
    for (const auto& c : o.components) index.RemoveComponent(*c);
    nodes->push_back(&o);
    return true;
  });
  // Children before parents.
  for (auto it = nodes->rbegin(); it != nodes->rend(); ++it) {
    SceneObject* o = *it;
    for (size_t i = 0; i < o->components.size(); ++i) {
      Component& c = *o->components[i];
      DisableComponent(c, {});
      // Only sequences end here; delayed calls stay pending until EndComponent cancels them.
      scheduler.StopAll(c);
    }
  }
}

void Engine::Indexed(Component& c, EngineKey) { index.AddComponent(c); }

void Engine::Retagged(SceneObject& object, EngineKey) { index.Retag(object); }

void Engine::EnableComponent(Component& c, EngineKey) {
  // Repeated calls do nothing, which keeps OnEnable and OnDisable in pairs.
  if (c.live || c.destroying) return;
  c.live = true;
  c.OnEnable();
  // OnEnable may have disabled the component again; listing it now would leave a disabled one on
  // the lists.
  if (!c.live) return;
  if (!c.started) {
    // The first time, it goes on the start list only, and RunPendingStarts adds it to the update
    // lists after OnStart. Once started, it goes straight on them.
    Register(startList, c.startSlot, c);
    return;
  }
  const unsigned hooks = c.Type().hooks;
  if (hooks & kHookUpdate) Register(updateList, c.updateSlot, c);
  if (hooks & kHookFixedUpdate) Register(fixedList, c.fixedSlot, c);
  if (hooks & kHookLateUpdate) Register(lateList, c.lateSlot, c);
}

void Engine::DisableComponent(Component& c, EngineKey) {
  if (!c.live) return;
  // Cleared before OnDisable, so disabling it again from the handler has no effect.
  c.live = false;
  Unregister(updateList, c.updateSlot);
  Unregister(fixedList, c.fixedSlot);
  Unregister(lateList, c.lateSlot);
  Unregister(startList, c.startSlot);
  c.OnDisable();
}

// Destruction -------------------------------------------------------------------------------

void Engine::Destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    // Holds a handle, not a pointer: if the object is gone when the delay ends, the call does
    // nothing.
    scheduler.CallLater([this, h = ObjectHandle(&object)] {
      if (SceneObject* o = h.Get()) Destroy(*o);
    }, delaySeconds);
    return;
  }
  // Recorded even when an ancestor is already going: the object may be moved out of it
  // before the sweep. A second entry for the same object reads null by then.
  doomedObjects.push_back(ObjectHandle(&object));
  if (object.destroying) return;
  auto stack = objectScratch.Borrow();
  WalkTree(object, WalkOrder::Forward, *stack, [](SceneObject& o) {
    o.destroying = true;
    return true;
  });
}

// Works out the destroying marks again after a tree has changed parent, so call it once the new
// parent is set. If A is being destroyed and its child B moves out, B survives unless B was queued
// itself.
void Engine::FollowDestruction(SceneObject& moved, EngineKey) {
  auto stack = objectScratch.Borrow();
  WalkTree(moved, WalkOrder::Forward, *stack, [&](SceneObject& o) {
    const bool destroyedItself = std::any_of(doomedObjects.begin(), doomedObjects.end(),
                                             [&](const ObjectHandle& h) { return h.Get() == &o; });
    // Parents are visited before their children, so the parent's mark is already the new one.
    o.destroying = destroyedItself || (o.parent && o.parent->destroying);
    return true;
  });
}

void Engine::Destroy(Component& component) {
  if (component.destroying) return;
  // Only marked here: the component stays live and on its lists until Sweep disables it.
  component.destroying = true;
  doomedComponents.push_back(component.Id());
}

void Engine::Sweep() {
  // OnDestroy handlers may destroy more; a few rounds settle it.
  for (int round = 0; round < 16 && (!doomedObjects.empty() || !doomedComponents.empty()); ++round) {
    // Swapped with lent vectors, so both lists keep storage from frame to frame.
    auto components = idScratch.Borrow();
    // After the swap, a Destroy called from a handler goes into the member list and not into the
    // one being walked.
    components->swap(doomedComponents);
    doomedComponents.reserve(components->capacity());
    for (HandleId id : *components) {
      // The id is looked up at its turn, because an earlier handler may have led to the
      // component's end.
      if (Component* c = Handle<Component>::FromId(id).Get()) DestroyComponentNow(*c);
    }
    auto objects = handleScratch.Borrow();
    objects->swap(doomedObjects);
    doomedObjects.reserve(objects->capacity());
    for (const ObjectHandle& h : *objects) {
      if (SceneObject* o = h.Get()) DestroyNow(*o);
    }
  }
  if (listsDirty) {
    Compact(updateList, &Component::updateSlot);
    Compact(fixedList, &Component::fixedSlot);
    Compact(lateList, &Component::lateSlot);
    listsDirty = false;
  }
}

namespace {
// A root with children A and B gives A, B, root, so children end before their parents.
void CollectPostOrder(SceneObject& o, std::vector<SceneObject*>& out) {
  for (const auto& c : o.Children()) CollectPostOrder(*c, out);
  out.push_back(&o);
}
}  // namespace

void Engine::DestroyNow(SceneObject& object) {
  // Handlers may move more objects into the tree: go over it again until a pass finds nothing
  // left to end, so nothing is freed with a lifecycle or work still pending.
  auto nodes = objectScratch.Borrow();
  for (bool again = true; again;) {
    again = false;
    if (object.activeInHierarchy) Deactivate(object, {});
    nodes->clear();
    CollectPostOrder(object, *nodes);
    for (SceneObject* o : *nodes) {
      for (size_t i = 0; i < o->components.size(); ++i) {
        Component& c = *o->components[i];
        // Finished means marked, not created and without sequences or calls. Anything else is
        // ended and forces another pass, since its handler may have changed the tree.
        if (c.destroying && !c.created && c.ownedSequences.empty() && c.ownedCalls.empty()) continue;
        again = true;
        EndComponent(c);
      }
    }
  }
  // TakeOut hands over ownership: a copy made from a template goes to the pool, and the rest is
  // freed when this function returns.
  std::unique_ptr<SceneObject> gone = TakeOut(object.parent ? object.parent->children : object.scene->roots, &object);
  if (gone && gone->pooledFrom && !tearingDown) pools.Give(std::move(gone));
}

void Engine::EndComponent(Component& c) {
  c.destroying = true;
  scheduler.StopAll(c);
  scheduler.CancelAll(c);
  if (c.created) {
    // Cleared before the handler, so OnDestroy runs once at most, and not at all for a component
    // that was never created.
    c.created = false;
    c.OnDestroy();
  }
  scheduler.StopAll(c);  // OnDestroy must not leave work behind
  scheduler.CancelAll(c);
}

void Engine::DestroyComponentNow(Component& c) {
  DisableComponent(c, {});
  index.RemoveComponent(c);
  EndComponent(c);
  // Frees the component, so c must not be used after this.
  TakeOut(c.owner->components, &c);
}

// Scenes ------------------------------------------------------------------------------------

void Engine::RegisterScene(SceneEntry entry) {
  // Registering a name a second time replaces the first entry and keeps its place in the list.
  auto same = [&](const SceneEntry& e) { return e.name == entry.name; };
  auto it = std::find_if(sceneEntries.begin(), sceneEntries.end(), same);
  if (it != sceneEntries.end()) {
    *it = std::move(entry);
  } else {
    sceneEntries.push_back(std::move(entry));
  }
}

const SceneEntry* Engine::FindScene(std::string_view name) const {
  for (const auto& e : sceneEntries) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const SceneEntry* Engine::FindScene(int buildIndex) const {
  for (const auto& e : sceneEntries) {
    if (e.buildIndex == buildIndex) return &e;
  }
  return nullptr;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  const SceneEntry* entry = FindScene(name);
  if (!entry) {
    Log::Error("scene '{}' is not in the build list", name);
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->sceneName = entry->name;
  pendingLoads.push_back({*entry, load, nullptr});
  return load;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
  const SceneEntry* entry = FindScene(buildIndex);
  if (!entry) {
    Log::Error("no scene has build index {}", buildIndex);
    return nullptr;
  }
  return LoadSceneAsync(entry->name);
}

// Handles one request at a time, in order, and spreads it over two frames: the first builds the
// scene, the next swaps it in.
void Engine::ProcessSceneLoads() {
  if (pendingLoads.empty()) return;
  PendingLoad& p = pendingLoads.front();
  if (!p.staged) {
    // First frame: build the scene off to the side.
    p.staged = std::make_unique<Scene>(*this, p.entry.name, p.entry.buildIndex);
    if (!p.entry.build || !p.entry.build(*p.staged)) {
      Log::Error("scene '{}' could not be built; staying in the current scene", p.entry.name);
      // Both flags are set, so code waiting for isDone ends and can then tell the failure. The
      // current scenes are untouched.
      p.load->failed = true;
      p.load->isDone = true;
      pendingLoads.erase(pendingLoads.begin());
      return;
    }
    p.load->progress = 0.9f;
    return;
  }
  // Next frame: replace the loaded scenes with it.
  PendingLoad done = std::move(p);
  // Taken off the queue before any handler runs, since one may ask for another load.
  pendingLoads.erase(pendingLoads.begin());
  while (!loaded.empty()) {
    UnloadScene(*loaded.back());
    loaded.pop_back();
  }
  MakeLive(std::move(done.staged));
  done.load->progress = 1.0f;
  done.load->isDone = true;
}

bool Engine::LoadSceneNow(std::string_view name) {
  const SceneEntry* entry = FindScene(name);
  if (!entry) {
    Log::Error("scene '{}' is not in the build list", name);
    return false;
  }
  if (time.inFrame || changingScenes || tearingDown) {
    // Whoever called us is walking the scenes this would free.
    Log::Error("scene '{}' was asked to load at once from inside a frame or a scene change; loading it at the "
               "next frame", entry->name);
    // Returning true here says only that the load is queued, not that the scene could be built.
    LoadSceneAsync(entry->name);
    return true;
  }
  // Built before anything is unloaded, so a failure leaves the current scene in place.
  auto staged = std::make_unique<Scene>(*this, entry->name, entry->buildIndex);
  if (!entry->build || !entry->build(*staged)) {
    Log::Error("scene '{}' could not be built; staying in the current scene", entry->name);
    return false;
  }
  // While this is set, a handler that calls LoadSceneNow is put off to the next frame instead of
  // changing the scene list under this loop.
  changingScenes = true;
  while (!loaded.empty()) {
    UnloadScene(*loaded.back());
    loaded.pop_back();
  }
  MakeLive(std::move(staged));
  changingScenes = false;
  return true;
}

void Engine::MakeLive(std::unique_ptr<Scene> staged) {
  Scene& scene = *staged;
  loaded.push_back(std::move(staged));
  // Must come before OnAttached, which reads it to decide whether a root becomes active.
  scene.live = true;
  // Roots may leave the scene while they are created (kept across loads), so walk a copy.
  std::vector<ObjectHandle> roots;
  for (const auto& r : scene.roots) roots.emplace_back(r.get());
  for (const ObjectHandle& h : roots) {
    if (SceneObject* root = h.Get()) OnAttached(*root, {});
  }
  // Systems are told last, when the scene's active objects have been created and enabled.
  for (auto& s : systems) s->OnSceneLive(scene);
}

void Engine::UnloadScene(Scene& scene) {
  for (auto& s : systems) s->OnSceneUnloading(scene);
  // Disable everything, then destroy everything, then free: handlers may look at each other.
  for (size_t i = 0; i < scene.roots.size(); ++i) {
    if (scene.roots[i]->activeInHierarchy) Deactivate(*scene.roots[i], {});
  }
  // Runs until no root is left, so roots that handlers add while the scene is going are destroyed
  // too.
  while (!scene.roots.empty()) {
    SceneObject& root = *scene.roots.back();
    root.destroying = true;
    DestroyNow(root);
  }
  scene.live = false;
}

void Engine::KeepAcrossLoads(SceneObject& object) {
  // The whole tree moves, not only the object named, as a child cannot be in another scene than
  // its parent.
  SceneObject* root = &object;
  while (root->parent) root = root->parent;
  if (root->scene == kept.get()) return;
  std::unique_ptr<SceneObject> moving = TakeOut(root->scene->roots, root);
  if (!moving) return;
  const bool wasActive = root->activeInHierarchy;
  kept->roots.push_back(std::move(moving));
  root->SetSceneOfTree(kept.get());
  // An active tree moves without any lifecycle call. One from a scene that is not live yet becomes
  // active here, because the kept scene is live.
  if (!wasActive && root->activeSelf) Activate(*root, {});
}

// Objects and templates ---------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name) {
  // Without an active scene the object goes to the kept scene.
  Scene* scene = ActiveScene();
  return (scene ? *scene : *kept).CreateObject(std::move(name));
}

Scene& Engine::SpawnScene(SceneObject* parent) {
  if (parent) return *parent->scene;
  Scene* scene = ActiveScene();
  return scene ? *scene : *kept;
}

SceneObject& Engine::Spawn(const SceneObject& prototype, SceneObject* parent) {
  // The copy keeps the prototype's local transform, set before it is created and enabled.
  return SpawnInto(SpawnScene(parent), prototype, parent);
}

SceneObject& Engine::Spawn(const SceneObject& prototype, const Vec3& position, const Quat& rotation,
                           SceneObject* parent) {
  SceneObject& o = CopyInto(SpawnScene(parent), prototype, parent);
  o.GetTransform().MarkStale();
  // Placed before OnAttached, so OnCreate and OnEnable already read the final position.
  o.GetTransform().SetPositionAndRotation(position, rotation);
  OnAttached(o, {});
  return o;
}

SceneObject& Engine::SpawnInto(Scene& scene, const SceneObject& prototype, SceneObject* parent) {
  assert(!parent || parent->scene == &scene);
  SceneObject& o = CopyInto(scene, prototype, parent);
  o.GetTransform().MarkStale();
  OnAttached(o, {});
  return o;
}

// Refills a pooled copy if there is one, else clones the prototype, and links the result into its
// scene. It is not active yet: the caller sets its transform and then calls OnAttached.
SceneObject& Engine::CopyInto(Scene& scene, const SceneObject& prototype, SceneObject* parent) {
  std::unique_ptr<SceneObject> root = pools.Take(prototype);
  if (root) {
    copier.Refill(*root, prototype);
  } else {
    root = copier.Clone(prototype);
  }
  // Only copies of objects in the template scene carry this mark, and DestroyNow offers only
  // marked ones to the pool.
  if (prototype.scene == templates.get()) root->pooledFrom = prototype.Id();
  SceneObject& o = *root;
  o.SetSceneOfTree(&scene);
  o.parent = parent;
  (parent ? parent->children : scene.roots).push_back(std::move(root));
  return o;
}

void Engine::Prewarm(const SceneObject& prototype, size_t count) {
  if (prototype.scene != templates.get()) {
    Log::Error("object '{}' is not a template; its copies are not pooled", prototype.Path());
    return;
  }
  // The limit is raised where needed, never lowered: with a limit of 4 and a count of 10 it
  // becomes 10, as the pool must be able to hold them all.
  if (pools.Limit(prototype) < count) pools.SetLimit(prototype, count);
  while (pools.Count(prototype) < count) {
    const size_t before = pools.Count(prototype);
    std::unique_ptr<SceneObject> copy = copier.Clone(prototype);
    copy->pooledFrom = prototype.Id();
    pools.Give(std::move(copy));
    // Without this stop, a copy the pool does not keep would make the loop run for ever.
    if (pools.Count(prototype) == before) break;  // a part that cannot be made afresh
  }
}

void Engine::SetPoolLimit(const SceneObject& prototype, size_t limit) { pools.SetLimit(prototype, limit); }

// Lookups -----------------------------------------------------------------------------------

void Engine::ForEachLiveObject(const std::function<void(SceneObject&)>& fn) const {
  auto stack = objectScratch.Borrow();
  auto walk = [&](const Scene& s) {
    // Roots that fn adds are not walked, as their children are not.
    const size_t count = s.roots.size();
    // The second bound covers roots that fn removes: the list may then be shorter than the count
    // taken at the start.
    for (size_t i = 0; i < count && i < s.roots.size(); ++i) {
      WalkTree(*s.roots[i], WalkOrder::Forward, *stack, [&](SceneObject& o) {
        // Returning false leaves out the whole branch below an inactive object.
        if (!o.activeInHierarchy) return false;
        fn(o);
        return true;
      });
    }
  };
  for (const auto& s : loaded) walk(*s);
  walk(*kept);
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  for (SceneObject* o : index.WithTag(tag)) {
    // An object waiting for Sweep can still be in the index, so it is passed over here.
    if (!o->destroying) return o;
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  FindAllWithTag(tag, out);
  return out;
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  // The old contents are dropped but the storage stays, so a caller can use one vector again and
  // again.
  out.clear();
  for (SceneObject* o : index.WithTag(tag)) {
    if (!o->destroying) out.push_back(o);
  }
}

SceneObject* Engine::FindPath(std::string_view path) const {
  // Loaded scenes are searched first, in load order, and the kept objects last; the first match
  // wins.
  for (const auto& s : loaded) {
    if (SceneObject* o = s->Find(path)) return o;
  }
  return kept->Find(path);
}

}  // namespace trifront
