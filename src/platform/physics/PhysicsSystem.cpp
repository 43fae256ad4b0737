/*
 * Keeps a physics world per scene, routes colliders, bodies and joints into the right one, steps
 * them all and answers queries across them. WorldFor picks the world for an added component and
 * makes it on first need; removal goes through the world the component is already in. When a scene
 * unloads, objects kept across loads are released from its world and added again elsewhere, which
 * relies on `unloading` being set first and cleared once the next scene is live. Queries ask every
 * world in turn, merge the answers and turn fractions of the cast into metres.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/engine/Config.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/World.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace trifront {

namespace {

constexpr float kFarthest = 100000.0f;  // what kUnlimited reaches, metres

// Checks a query's origin, direction and reach; on success `unit` is the direction made unit.
bool CheckCast(const char* query, const Vec3& origin, const Vec3& direction, float& maxDistance, Vec3& unit) {
  const float length = glm::length(direction);
  // Only NaN is refused as a distance: infinity is kUnlimited and is cut to kFarthest below.
  if (!geometry::IsFinite(origin) || !geometry::IsFinite(direction) || std::isnan(maxDistance)) {
    Log::Error("{}: origin ({}, {}, {}), direction ({}, {}, {}) or distance {} is not a finite number; nothing is found",
               query, origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance);
    return false;
  }
  if (!(length > 1e-12f)) {
    Log::Error("{}: the direction is zero; nothing is found", query);
    return false;
  }
  // A negative reach finds nothing and is not logged, unlike the bad input above.
  if (maxDistance < 0) return false;
  // This changes the caller's variable on purpose: the caller needs the cut reach both to place
  // the end point, which infinity would make non-finite, and to scale fractions back to metres.
  maxDistance = std::min(maxDistance, kFarthest);
  unit = direction / length;
  return true;
}

bool CheckRadius(const char* query, float radius) {
  if (std::isfinite(radius) && radius > 0) return true;
  Log::Error("{}: radius {} is not above zero; nothing is found", query, radius);
  return false;
}

// Rotation taking +Y to the segment from b to a.
Quat UpTo(const Vec3& a, const Vec3& b) {
  const Vec3 d = a - b;
  const float length = glm::length(d);
  // Points that nearly coincide give no usable direction, and dividing by their distance could
  // give NaN, so the rotation is then the identity.
  return length > 1e-6f ? glm::rotation(Vec3(0, 1, 0), d / length) : Quat(1, 0, 0, 0);
}

Color KindColor(const physics::Body& b) {
  switch (b.kind) {
    case physics::Body::Kind::Static: return {0.2f, 0.9f, 0.2f, 1};
    case physics::Body::Kind::Trigger: return {1.0f, 0.85f, 0.1f, 1};
    case physics::Body::Kind::Character: return {0.1f, 0.9f, 0.9f, 1};
    case physics::Body::Kind::Rigid: return {0.3f, 0.5f, 1.0f, 1};
  }
  return {};
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& e) : engine(e) {}

// Defined here and not in the header, where World is only declared: unique_ptr needs the complete
// type to destroy it.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::SetGravity(const Vec3& g) {
  if (!geometry::IsFinite(g)) {
    Log::Error("gravity ({}, {}, {}) is not a finite number; keeping ({}, {}, {})", g.x, g.y, g.z, gravity.x,
               gravity.y, gravity.z);
    return;
  }
  gravity = g;
  // Worlds that exist already are told here; later ones get the value from their constructor in
  // WorldFor.
  for (auto& [scene, world] : worlds) world->SetGravity(g);
}

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
  layers.Set(a, b, collide);
  for (auto& [scene, world] : worlds) world->LayersChanged();
}

// Worlds ------------------------------------------------------------------------------------

physics::World* PhysicsSystem::WorldFor(const Scene* scene, bool create) {
  if (!scene) return nullptr;
  if (scene == &engine.KeptObjects()) {
    // Kept objects share the active scene's world; without one, they have their own.
    for (const auto& s : engine.LoadedScenes()) {
      // Passes over the scene being unloaded, or kept objects would be sent back to the scene they
      // are leaving. If no other scene is loaded, `scene` stays the kept one and gets a world of
      // its own.
      if (s.get() != unloading) {
        scene = s.get();
        break;
      }
    }
  }
  auto it = worlds.find(scene);
  if (it != worlds.end()) return it->second.get();
  // A scene on its way out gets no new world; its objects leave with it.
  if (!create || scene == unloading || !scene->IsLive()) return nullptr;
  // Comes before the world is made, so that the matrix handed to it already leaves out the ignored
  // layer pairs.
  ApplyConfig();
  return worlds.emplace(scene, std::make_unique<physics::World>(layers, gravity)).first->second.get();
}

physics::World* PhysicsSystem::WorldOf(const Collider& collider, bool create) {
  return WorldFor(collider.Object().GetScene(), create);
}

void PhysicsSystem::Add(Collider& collider) {
  // A collider that already has a body stays where it is, so a second Add does nothing.
  if (collider.body) return;
  if (physics::World* w = WorldOf(collider, true)) w->Add(collider);
}

void PhysicsSystem::Remove(Collider& collider) {
  // Goes through the body's own world and does not ask WorldFor, whose answer for kept objects
  // changes as scenes come and go.
  if (collider.body) collider.body->world->Remove(collider, true);
}

void PhysicsSystem::Add(Rigidbody& body) {
  if (body.body) return;
  if (physics::World* w = WorldFor(body.Object().GetScene(), true)) w->Add(body);
}

void PhysicsSystem::Remove(Rigidbody& body) {
  if (body.body) body.body->world->Remove(body);
}

void PhysicsSystem::Add(Joint& joint) {
  if (joint.world) return;
  if (physics::World* w = WorldFor(joint.Object().GetScene(), true)) w->Add(joint);
}

void PhysicsSystem::Remove(Joint& joint) {
  if (joint.world) joint.world->Remove(joint);
}

void PhysicsSystem::Sync(Collider& collider) {
  if (collider.body) collider.body->world->Sync(*collider.body, true);
}

void PhysicsSystem::ApplyConfig() {
  if (configApplied) return;
  const Config* config = engine.GetService<Config>();
  // The flag stays clear while there is no Config service, so a later call tries again.
  if (!config) return;
  configApplied = true;
  for (const auto& [a, b] : config->ignoredLayerCollisions) SetLayerCollision(a, b, false);
}

void PhysicsSystem::OnSceneLive(Scene&) {
  ApplyConfig();
  // Cleared before the rehoming, because WorldFor passes over whichever scene this names and makes
  // no world for it.
  unloading = nullptr;
  RehomeKeptColliders();
}

void PhysicsSystem::OnSceneUnloading(Scene& scene) {
  // Set before anything is added again below, so that WorldFor cannot choose this scene for the
  // kept objects.
  unloading = &scene;
  auto it = worlds.find(&scene);
  if (it != worlds.end()) {
    // The world leaves the map before its objects are released, so the Add calls below cannot find
    // it. It is destroyed before they run.
    std::unique_ptr<physics::World> doomed = std::move(it->second);
    worlds.erase(it);
    // Kept objects that lived in this world go on in the next.
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    const Scene* kept = &engine.KeptObjects();
    doomed->Release([kept](const SceneObject& o) { return o.GetScene() == kept; }, colliders, bodies);
    doomed.reset();
    for (Rigidbody* b : bodies) Add(*b);
    for (Collider* c : colliders) Add(*c);
  }
}

void PhysicsSystem::RehomeKeptColliders() {
  // Kept objects that waited in a world of their own join the active scene's.
  auto it = worlds.find(&engine.KeptObjects());
  // WorldFor gives back this same world when no other scene is loaded, and then nothing moves. A
  // null answer means the active scene has no world yet; the Add calls below can make it.
  if (it == worlds.end() || WorldFor(&engine.KeptObjects(), false) == it->second.get()) return;
  std::unique_ptr<physics::World> waiting = std::move(it->second);
  worlds.erase(it);
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  waiting->Release([](const SceneObject&) { return true; }, colliders, bodies);
  waiting.reset();
  for (Rigidbody* b : bodies) Add(*b);
  for (Collider* c : colliders) Add(*c);
}

// Steps -------------------------------------------------------------------------------------

void PhysicsSystem::FixedStep(float dt) {
  for (auto& [scene, world] : worlds) {
    world->SyncAll();
    world->Step(dt);
  }
  // Events last: their handlers may add, remove or move colliders in any world.
  stepping.clear();
  // The pointers are copied because a handler may cause worlds to be made or dropped, and changing
  // the map while looping over it could invalidate the iterator.
  for (auto& [scene, world] : worlds) stepping.push_back(world.get());
  for (physics::World* w : stepping) {
    // An earlier handler may have had this world destroyed. Only the addresses are compared here,
    // so the pointer is not followed until it is known to be in the map.
    const bool stillThere = std::any_of(worlds.begin(), worlds.end(), [&](const auto& e) { return e.second.get() == w; });
    if (stillThere) w->DeliverTriggers();
  }
}

void PhysicsSystem::SyncTransforms() {
  for (auto& [scene, world] : worlds) world->SyncAll();
}

size_t PhysicsSystem::ColliderCount() const {
  size_t n = 0;
  for (const auto& [scene, world] : worlds) n += world->ColliderCount();
  return n;
}

void PhysicsSystem::DebugLines(std::vector<DebugLine>& lines) const {
  for (const auto& [scene, world] : worlds) {
    world->ForEachBody([&](const physics::Body& b) {
      if (!b.added) return;
      for (const Collider* c : b.parts) {
        // Works on a copy, because Sanitize raises sizes that are too small in place. Shapes it
        // refuses are not drawn.
        PlacedShape placed = c->Placed();
        std::string problem;
        if (geometry::Sanitize(placed.shape, problem)) geometry::AppendOutline(placed, KindColor(b), lines);
      }
    });
  }
}

// Queries -----------------------------------------------------------------------------------

bool PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                            const QueryFilter& filter) const {
  Vec3 unit;
  if (!CheckCast("Raycast", origin, direction, maxDistance, unit)) return false;
  // The end point is built from the unit vector, so the length of the given direction has no
  // effect: direction (0, 0, 2) with reach 10 ends 10 m away, and a fraction of 0.5 along it is 5
  // m.
  const btVector3 from = physics::ToBt(origin), to = physics::ToBt(origin + unit * maxDistance);
  bool found = false;
  for (const auto& [scene, world] : worlds) {
    RaycastHit h;
    // A world reports distance as a fraction of the ray, while `hit` is in metres once something
    // is found, so the new distance is scaled before comparing. With reach 10, a fraction of 0.3
    // is 3 m and beats a hit kept at 5 m. When nothing is found, `hit` is left as it was.
    if (world->Raycast(from, to, filter, h) && (!found || h.distance * maxDistance < hit.distance)) {
      hit = h;
      hit.distance *= maxDistance;
      found = true;
    }
  }
  return found;
}

size_t PhysicsSystem::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                                 float maxDistance, const QueryFilter& filter) const {
  // Emptied before the checks, so refused input does not leave the hits of an earlier call behind.
  hits.clear();
  Vec3 unit;
  if (!CheckCast("RaycastAll", origin, direction, maxDistance, unit)) return 0;
  const btVector3 from = physics::ToBt(origin), to = physics::ToBt(origin + unit * maxDistance);
  for (const auto& [scene, world] : worlds) world->RaycastAll(from, to, filter, hits);
  // Scaled once, after every world has added its hits; doing it inside the loop above would scale
  // the earlier worlds' hits again.
  for (RaycastHit& h : hits) h.distance *= maxDistance;
  // The list joins the hits of several worlds, so the nearest-first order has to be made here.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits.size();
}

bool PhysicsSystem::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                               float maxDistance, const QueryFilter& filter) const {
  // Two equal points make CapsuleCast sweep a sphere and use this method's name in its log
  // messages.
  return CapsuleCast(origin, origin, radius, direction, hit, maxDistance, filter);
}

bool PhysicsSystem::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                                RaycastHit& hit, float maxDistance, const QueryFilter& filter) const {
  Vec3 unit;
  const char* name = point1 == point2 ? "SphereCast" : "CapsuleCast";
  if (!CheckCast(name, point1, direction, maxDistance, unit) || !CheckRadius(name, radius)) return false;
  if (!geometry::IsFinite(point2)) {
    Log::Error("{}: the second point is not a finite number; nothing is found", name);
    return false;
  }
  // Bullet's capsule is centred on its origin with its axis along Y, so it is placed at the
  // midpoint and turned by UpTo.
  const Vec3 middle = (point1 + point2) * 0.5f;
  const Quat rotation = UpTo(point1, point2);
  // Bullet takes the height between the cap centres, without the caps. Points (0, 2, 0) and (0, 0,
  // 0) with radius 0.5 give height 2 around (0, 1, 0), which is 3 m from end to end.
  btCapsuleShape capsule(radius, glm::distance(point1, point2));
  btSphereShape sphere(radius);
  const btConvexShape& shape = point1 == point2 ? static_cast<const btConvexShape&>(sphere) : capsule;
  // Both poses have the same rotation, so the shape slides along the direction without turning.
  const btTransform from = physics::Pose(middle, rotation), to = physics::Pose(middle + unit * maxDistance, rotation);
  bool found = false;
  for (const auto& [scene, world] : worlds) {
    RaycastHit h;
    // Fractions and metres are handled as in Raycast.
    if (world->Sweep(shape, from, to, filter, h) && (!found || h.distance * maxDistance < hit.distance)) {
      hit = h;
      hit.distance *= maxDistance;
      found = true;
    }
  }
  return found;
}

size_t PhysicsSystem::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& colliders,
                                    const QueryFilter& filter) const {
  colliders.clear();
  if (!geometry::IsFinite(center)) {
    Log::Error("OverlapSphere: the centre is not a finite number; nothing is found");
    return 0;
  }
  if (!CheckRadius("OverlapSphere", radius)) return 0;
  btSphereShape sphere(radius);
  // The probe only carries a shape and a pose and is not added to a world here. It borrows the
  // sphere, which is declared first and so outlives it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(physics::Pose(center, Quat(1, 0, 0, 0)));
  for (const auto& [scene, world] : worlds) world->Overlap(probe, filter, colliders);
  return colliders.size();
}

size_t PhysicsSystem::CapsulePenetrations(const Vec3& point1, const Vec3& point2, float radius,
                                          std::vector<Penetration>& out, const QueryFilter& filter) const {
  out.clear();
  if (!geometry::IsFinite(point1) || !geometry::IsFinite(point2)) {
    Log::Error("CapsulePenetrations: a point is not a finite number; nothing is found");
    return 0;
  }
  if (!CheckRadius("CapsulePenetrations", radius)) return 0;
  // Equal points need no case of their own here: the height becomes 0, which leaves a sphere, and
  // UpTo returns the identity.
  btCapsuleShape capsule(radius, glm::distance(point1, point2));
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  probe.setWorldTransform(physics::Pose((point1 + point2) * 0.5f, UpTo(point1, point2)));
  for (const auto& [scene, world] : worlds) world->Penetrations(probe, filter, out);
  return out.size();
}

}  // namespace trifront
