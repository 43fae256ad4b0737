#pragma once
// Private to the physics layer: one Bullet world, the bodies in it and its trigger pairs.
//
// Bodies are derived from what an object carries: each trigger collider and each character
// controller is a body of its own that follows the object; solid colliders are static bodies,
// unless the object has a Rigidbody, which joins them into one compound rigid body. Whenever
// that set changes the object's bodies are rebuilt; trigger pairs belong to colliders and
// live through rebuilds.

#include "platform/engine/Math.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/ShapeSpec.h"
#include "platform/physics/TriggerPairs.h"
#include "platform/physics/bullet/ShapeFactory.h"

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace trifront {

class Collider;
class Joint;
class Rigidbody;
class SceneObject;

namespace physics {

class World;

// What a built shape was made from, to notice when its collider changes.
struct ShapeKey {
  ShapeSpec spec;  // at the collider's own size
  Vec3 center{0, 0, 0};
  Vec3 scale{1, 1, 1};  // the object's, when built
  int revision = 0;
  bool trigger = false;
};

struct Body {
  enum class Kind { Static, Trigger, Character, Rigid };

  World* world = nullptr;
  Kind kind = Kind::Static;
  SceneObject* owner = nullptr;
  std::vector<Collider*> parts;  // one, or a rigid body's solid colliders (compound children)
  Rigidbody* rigidbody = nullptr;
  bool mover = false;            // has a Rigidbody or is a character: may pair with static triggers

  std::unique_ptr<btCollisionObject> object;  // null while the shape or the pose is unusable
  std::vector<BuiltShape> shapes;             // one per part; an unusable part of a compound gets an empty one
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ShapeKey> keys;                 // per part, as built
  bool added = false;                         // in the Bullet world
  bool shapeProblem = false;                  // a part's shape cannot be used; waits for a change
  int layer = 0;
  Mat4 lastMatrix{0};  // the owner's world matrix when the body last matched it
  bool poseProblem = false;

  // Sweeps for triggers crossed within a step.
  btTransform sweepFrom;
  bool hasSweepFrom = false;
  float sweepThreshold = 0;

  // A rigid body's fields as last given to Bullet.
  Vec3 lastVelocity{0}, lastAngularVelocity{0};
  float appliedMass = 0, appliedDrag = -1, appliedAngularDrag = -1;
  float seenMass = 1;  // the mass field as last looked at, to report a bad one once
  bool appliedKinematic = false, appliedGravity = true, appliedFreeze = false;

  bool IsTrigger() const { return kind == Kind::Trigger; }
  bool IsDynamic() const;  // a rigid body Bullet moves
  // The collider a Bullet part index names (compound child index; anything for single bodies).
  Collider* PartAt(int index) const;
  btRigidBody* Rigid() const;
};

class World {
 public:
  World(const LayerMatrix& layers, const Vec3& gravity);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void Add(Collider& collider);
  void Remove(Collider& collider, bool deliverExit);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Joint& joint);
  void Remove(Joint& joint);
  // Makes the joints whose bodies are both in the world and have none yet (WorldJoints.cpp).
  void SyncJoints();
  // Everything of objects for which keep(object) holds leaves silently; returns their
  // colliders and rigid bodies for another world to take.
  void Release(const std::function<bool(const SceneObject&)>& keep, std::vector<Collider*>& colliders,
               std::vector<Rigidbody*>& bodies);

  void SetGravity(const Vec3& gravity);
  void LayersChanged();

  // Takes the objects' transforms and the rigid bodies' fields.
  void SyncAll();
  // A body that follows its object: takes the object's pose. A character's own move passes
  // moved = true so that its path is swept for triggers; anything else is a teleport.
  void Sync(Body& body, bool moved);
  void Step(float dt);
  void DeliverTriggers();

  // Queries (PhysicsSystem checks their input). Hits carry the fraction of the way as distance.
  bool Raycast(const btVector3& from, const btVector3& to, const QueryFilter& filter, RaycastHit& hit) const;
  void RaycastAll(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                  std::vector<RaycastHit>& hits) const;
  bool Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, const QueryFilter& filter,
             RaycastHit& hit) const;
  void Overlap(btCollisionObject& probe, const QueryFilter& filter, std::vector<Collider*>& out) const;
  void Penetrations(btCollisionObject& probe, const QueryFilter& filter, std::vector<Penetration>& out) const;

  btDiscreteDynamicsWorld& Bullet() { return *dynamics; }
  const btDiscreteDynamicsWorld& Bullet() const { return *dynamics; }
  const LayerMatrix& Layers() const { return layers; }
  TriggerPairs& Pairs() { return pairs; }
  size_t ColliderCount() const;
  template <class F> void ForEachBody(F&& f) const {
    for (const auto& [owner, member] : members) {
      for (const auto& b : member.bodies) f(*b);
    }
  }

  // A collider may meet another in a trigger pair.
  bool MayPair(const Body& a, const Collider& ca, const Body& b, const Collider& cb) const;

 private:
  struct Member {
    std::vector<Collider*> colliders;
    Rigidbody* rigidbody = nullptr;
    std::vector<std::unique_ptr<Body>> bodies;
  };

  struct JointLink {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;  // null until both bodies are there
    const btRigidBody* a = nullptr;
    const btRigidBody* b = nullptr;
  };
  // Takes out every joint that holds this body; they are made again once it is back.
  void DropJoints(const btRigidBody* body);
  void DropJoint(JointLink& link);
  btRigidBody* RigidOf(const SceneObject& owner) const;
  std::unique_ptr<btTypedConstraint> MakeConstraint(Joint& joint, btRigidBody& a, btRigidBody* b) const;

  void Rebuild(SceneObject& owner);
  void DestroyBodies(Member& member);
  std::unique_ptr<Body> MakeBody(Body::Kind kind, SceneObject& owner, std::vector<Collider*> parts, Rigidbody* rb);
  bool BuildShapes(Body& body);
  void Insert(Body& body);
  void Extract(Body& body);
  void SyncRigid(Body& body);
  void ApplyRigidFields(Body& body);
  void WriteBack(Body& body);
  void SweepForCrossings(Body& body);
  bool ShapeChanged(const Body& body, bool moved) const;
  bool PoseUsable(Body& body, const Mat4& m);

  const LayerMatrix& layers;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::unique_ptr<btOverlapFilterCallback> pairFilter;
  std::unordered_map<const SceneObject*, Member> members;
  std::vector<Body*> all, triggers, movers, rigids;  // views of the bodies, kept with them
  std::vector<SceneObject*> rebuilding;              // scratch of SyncAll
  TriggerPairs pairs;
  std::vector<JointLink> joints;
};

// The body a Bullet collision object belongs to.
inline Body* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

}  // namespace physics
}  // namespace trifront
