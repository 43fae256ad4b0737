/*
 * Drives the soldiers' shared frame: noises are passed on first, then soldiers look, think and are
 * posed. Update refills the ray and path budgets and rebuilds the list of living targets before
 * any of that, and SightRay and RequestPath draw on those budgets until the next refill. Soldiers,
 * targets and animations are held by handle; Remove leaves a hole in the list, which Sweep closes
 * at the next Update.
 */
#include "platform/ai/AiSystem.h"

#include "platform/ai/AiLayers.h"
#include "platform/ai/AiTarget.h"
#include "platform/ai/Soldier.h"
#include "platform/ai/SoldierAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

namespace trifront {

AiSystem::AiSystem(Engine& engine) : engine(engine) {}

NavSystem* AiSystem::Nav() const { return engine.GetSystem<NavSystem>(); }

namespace {
// Adding an item that is already listed changes nothing, so repeated Add calls are harmless.
template <class T>
void AddOnce(std::vector<Handle<T>>& list, T& item) {
  const Handle<T> h(&item);
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}
// Lists are only marked while the frame walks them; Sweep drops the holes.
template <class T>
void Unlist(std::vector<Handle<T>>& list, T& item, bool& dirty) {
  for (auto& h : list) {
    if (h.Get() == &item) {
      h = nullptr;
      dirty = true;
    }
  }
}
}  // namespace

// Works only after an Unlist has set the flag. A handle that went empty in another way can stay
// listed, which is why the loops below test each Get(). The order of the remaining entries is
// kept.
template <class T>
void AiSystem::Sweep(std::vector<Handle<T>>& list, bool& dirty) {
  if (!dirty) return;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h.Get(); }), list.end());
  dirty = false;
}

void AiSystem::Add(Soldier& s) { AddOnce(soldiers, s); }
void AiSystem::Remove(Soldier& s) { Unlist(soldiers, s, soldiersDirty); }
void AiSystem::Add(AiTarget& t) { AddOnce(targets, t); }
void AiSystem::Remove(AiTarget& t) { Unlist(targets, t, targetsDirty); }
void AiSystem::Add(SoldierAnimation& a) { AddOnce(animations, a); }
void AiSystem::Remove(SoldierAnimation& a) { Unlist(animations, a, animationsDirty); }

void AiSystem::ReportNoise(const Vec3& where, float radius, const SceneObject* source) {
  // Noises past the per-frame limit are dropped, and the negated test also turns away a NaN
  // radius.
  if (noiseCount >= kNoisesPerFrame || !(radius > 0)) return;
  Noise& n = noises[size_t(noiseCount++)];
  n.where = where;
  n.radius = radius;
  n.source = const_cast<SceneObject*>(source);
}

SightResult AiSystem::SightRay(const Vec3& from, const Vec3& to, const SceneObject* looker, const SceneObject* target) {
  // Deferred means undecided, not blocked: the budget is spent and the caller has to ask again in
  // a later frame.
  if (raysLeft <= 0) return SightResult::Deferred;
  --raysLeft;
  ++raysCast;
  if (!physics) physics = engine.GetSystem<PhysicsSystem>();
  const Vec3 line = to - from;
  const float length = glm::length(line);
  // Points under a millimetre apart count as visible, which avoids a ray without a usable
  // direction. The budget has been charged by then.
  if (!physics || length < 1e-3f) return SightResult::Visible;
  QueryFilter filter;
  filter.layerMask = ai::kSightMask;
  filter.ignore = looker;
  RaycastHit hit;
  if (!physics->Raycast(from, line, hit, length, filter)) return SightResult::Visible;
  // A hit on the target itself or on one of its children, such as a limb's collider, means the
  // line reached it.
  if (target && hit.object && (hit.object == target || hit.object->IsChildOf(*target))) return SightResult::Visible;
  return SightResult::Blocked;
}

bool AiSystem::RequestPath(NavMeshAgent& agent, const Vec3& destination) {
  // On false the agent keeps its present destination, and the caller has to ask again.
  if (pathsLeft <= 0) return false;
  --pathsLeft;
  ++pathsRequested;
  agent.SetDestination(destination);
  return true;
}

void AiSystem::AdoptPlayers() {
  for (fps::PlayerDamageHandler* player : engine.FindObjectsOfType<fps::PlayerDamageHandler>(true)) {
    SceneObject& o = player->Object();
    // This runs for each scene that goes live, so a player who already has a target component is
    // passed over and keeps its team.
    if (o.GetComponent<AiTarget>()) continue;
    o.AddComponent<AiTarget>().team = 1;
  }
}

void AiSystem::OnSceneLive(Scene&) { AdoptPlayers(); }

void AiSystem::OnSceneUnloading(Scene&) {
  cover.Clear();
  // Forgetting the mesh makes the next Update build cover afresh, even if a new mesh has the same
  // address.
  coverMesh = nullptr;
  noiseCount = 0;
}

void AiSystem::Update() {
  const float dt = engine.GetTime().deltaTime;
  // With time standing still nothing below runs, so noises reported meanwhile stay queued for the
  // next moving frame.
  if (!(dt > 0)) return;
  if (!physics) physics = engine.GetSystem<PhysicsSystem>();
  if (!listening) {
    // The player's shots and every blast come through the shooter system.
    if (auto* fps = engine.GetSystem<fps::FpsSystem>()) {
      fps->onNoise = [this](const Vec3& where, float radius, const fps::ShotInfo& info) {
        ReportNoise(where, radius, info.attacker.Get());
      };
    }
    listening = true;
  }
  NavSystem* nav = Nav();
  // Cover is rebuilt when the mesh pointer changes, and waits until both navigation and physics
  // exist.
  if (nav && physics && nav->Mesh() != coverMesh) {
    coverMesh = nav->Mesh();
    cover.Build(engine, *physics, *nav);
  }
  Sweep(soldiers, soldiersDirty);
  Sweep(targets, targetsDirty);
  Sweep(animations, animationsDirty);
  raysLeft = kSightRaysPerFrame;
  pathsLeft = kPathRequestsPerFrame;
  living.clear();
  for (const auto& h : targets) {
    AiTarget* t = h.Get();
    if (!t || !t->IsAlive()) continue;
    const Vec3 feet = t->GetTransform().Position();
    living.push_back({t, feet, t->AimPoint(), t->team});
  }

  for (int i = 0; i < noiseCount; ++i) {
    const Noise& n = noises[size_t(i)];
    for (const auto& h : soldiers) {
      Soldier* s = h.Get();
      if (!s) continue;
      // Hearing scales the radius: a noise of radius 20 reaches a soldier with hearing 1.5 up to
      // 30 metres away. Squares are compared to spare a root.
      const float reach = n.radius * s->hearing;
      const Vec3 d = s->GetTransform().Position() - n.where;
      if (glm::dot(d, d) <= reach * reach) s->Hear(n.where, n.source.Get());
    }
  }
  noiseCount = 0;

  // Looks, round-robin, as far as the rays go.
  const size_t count = soldiers.size();
  // The list may have shrunk since the last frame. With no soldiers the loop doesn't run, so the
  // modulo by count never divides by zero.
  if (cursor >= count) cursor = 0;
  for (size_t k = 0; k < count; ++k) {
    Soldier* s = soldiers[cursor].Get();
    // Stops without moving the cursor, so the soldier who got no answer goes first next frame.
    // With ten soldiers and the cursor at 8, five finished looks cover 8, 9, 0, 1 and 2, and 3
    // opens the next frame.
    if (s && !s->Perceive(*this)) break;
    cursor = (cursor + 1) % count;
  }
  // Goes by index and reads the size each time, so a soldier added during Think can't invalidate
  // the loop.
  for (size_t i = 0; i < soldiers.size(); ++i) {
    if (Soldier* s = soldiers[i].Get()) s->Think(*this, dt);
  }
  Pose(dt);
}

void AiSystem::Pose(float dt) {
  const double now = engine.GetTime().time;
  // While no camera is known, the tag search is spaced more than a second apart.
  if (!camera && now - cameraLookup > 1.0) {
    cameraLookup = now;
    camera = engine.FindWithTag("MainCamera");
  }
  const SceneObject* eye = camera.Get();
  const Vec3 view = eye ? eye->GetTransform().Position() : Vec3(0);
  ++frame;
  for (size_t i = 0; i < animations.size(); ++i) {
    SoldierAnimation* a = animations[i].Get();
    if (!a) continue;
    // Without a camera there is no distance to go by, so the middle rate is used.
    uint32_t every = 2;
    if (eye) {
      const Vec3 d = a->GetTransform().Position() - view;
      const float d2 = glm::dot(d, d);
      every = d2 < kNearPoseMetres * kNearPoseMetres ? 1 : d2 < kFarPoseMetres * kFarPoseMetres ? 2 : 4;
    }
    // Tick gets the time each frame; the flag marks the frames in which a pose is due. Adding the
    // index spreads the work: at a rate of 4, frame 8 picks index 0 and frame 9 picks index 3.
    a->Tick(dt, (frame + uint32_t(i)) % every == 0);
  }
}

void AiSystem::AppendDebugLines(std::vector<DebugLine>& out) const {
  cover.AppendDebugLines(out);
  for (const auto& h : soldiers) {
    if (const Soldier* s = h.Get()) s->AppendDebugLines(*this, out);
  }
}

}  // namespace trifront
