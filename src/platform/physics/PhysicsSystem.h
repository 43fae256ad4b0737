#pragma once
// The physics layer's system: a Bullet world per loaded scene, stepped in the engine's fixed
// steps, the layer matrix, trigger events and queries.
//
// Worlds: each loaded scene has its own world, made when its first collider arrives and
// dropped (with every trigger pair in it, without events) when the scene unloads. Objects kept
// across loads live in the world of the active scene and move to the next one.
//
// A fixed step: colliders that follow their objects take the objects' transforms, rigid
// bodies take their fields, forces and written velocities; Bullet steps; bodies write their
// objects' transforms and velocities back; then trigger events are delivered.
//
// Trigger events. A pair is a trigger collider and another collider (solid or trigger) on
// another object, on layers that meet, where at least one of the two moves: it has a
// Rigidbody (kinematic or not) or is a CharacterController. Two static colliders never pair.
// - OnTriggerEnter(other) on the fixed step the two start to overlap;
// - OnTriggerStay(other) on every later fixed step while they still overlap;
// - OnTriggerExit(other) on the fixed step they no longer do.
// A mover that passes through a trigger within one step (its swept shape crossed it, but it
// is outside at both ends) gets Enter and then Exit on that step. What is swept: the path
// Bullet moved a body along, a character's Move, a kinematic body's transform change. Writing
// the transform of a dynamic body or a character is a teleport and crosses nothing.
// When a collider leaves the world while in a pair (disabled, its object deactivated or
// destroyed), Exit is delivered at that moment, to both sides. Scene unloads drop pairs
// without events. Each event goes to every enabled component of each object, the receiving
// object's component getting the other collider.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/ShapeGeometry.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace trifront {

class Collider;
class Engine;
class Joint;
class Rigidbody;
class Scene;

namespace physics {
class World;
}

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  Engine& GetEngine() const { return engine; }

  // Metres per second squared; (0, -9.81, 0) unless set.
  void SetGravity(const Vec3& gravity);
  const Vec3& Gravity() const { return gravity; }

  // The layer matrix. Changes apply to pairs already touching from the next step. The pairs
  // the Config service ignores are applied once, before the first world is made or the first
  // scene goes live, whichever comes first.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return layers.Collides(a, b); }
  const LayerMatrix& Layers() const { return layers; }

  // Queries -------------------------------------------------------------------------------
  // They see every loaded world as of the last fixed step (or SyncTransforms), and a
  // character where its last Move left it. Directions need not be unit length; a zero or
  // non-finite input is logged and finds nothing. maxDistance is in metres; kUnlimited reaches
  // 100 km. A ray or sweep does not find a collider it starts inside of.

  // The nearest hit along the ray.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
               const QueryFilter& filter = {}) const;
  // Every collider the ray meets, nearest first (one hit per collider). Returns the count.
  size_t RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                    float maxDistance = kUnlimited, const QueryFilter& filter = {}) const;
  // Every collider touching or inside the sphere. Returns the count.
  size_t OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& colliders,
                       const QueryFilter& filter = {}) const;
  // The first collider a sphere moved along the direction meets; colliders it starts inside
  // of are not found.
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                  float maxDistance = kUnlimited, const QueryFilter& filter = {}) const;
  // The same for the capsule of the two cap centres and radius.
  bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction, RaycastHit& hit,
                   float maxDistance = kUnlimited, const QueryFilter& filter = {}) const;
  // How the capsule sinks into solid colliders. Returns the count.
  size_t CapsulePenetrations(const Vec3& point1, const Vec3& point2, float radius, std::vector<Penetration>& out,
                             const QueryFilter& filter = {}) const;

  // Makes colliders that follow their objects take the objects' transforms now, so that
  // queries see moves made since the last fixed step.
  void SyncTransforms();

  // The debug view: the outline of every collider in a world, coloured by kind (static solid
  // green, trigger yellow, rigid body blue, character controller cyan).
  void DebugLines(std::vector<DebugLine>& lines) const;

  // Number of colliders in every world (for tests and benchmarks).
  size_t ColliderCount() const;

  // EngineSystem.
  void OnSceneLive(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;
  void FixedStep(float dt) override;

  // Called by colliders and bodies as they are enabled and disabled.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Joint& joint);
  void Remove(Joint& joint);
  // Puts a collider that follows its object where its object is now.
  void Sync(Collider& collider);

 private:
  physics::World* WorldFor(const Scene* scene, bool create);
  physics::World* WorldOf(const Collider& collider, bool create);
  void RehomeKeptColliders();
  void ApplyConfig();

  Engine& engine;
  Vec3 gravity{0, -9.81f, 0};
  LayerMatrix layers;
  bool configApplied = false;
  std::unordered_map<const Scene*, std::unique_ptr<physics::World>> worlds;
  // The scene being unloaded, until the next one is live: it gets no new world.
  const Scene* unloading = nullptr;
  std::vector<physics::World*> stepping;
};

}  // namespace trifront
