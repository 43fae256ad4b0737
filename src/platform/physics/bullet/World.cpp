/*
 * Mirrors the colliders and rigidbodies of scene objects into a Bullet world and carries simulated
 * motion back. The scene object is the unit: adding or removing a component rebuilds all its
 * bodies. SyncAll pushes changed transforms, layers and fields into Bullet; Step simulates and
 * writes moving bodies back, but picks up no field changes itself. The last values seen, kept in
 * each Body, tell outside changes from the simulation's own. A body must leave the dynamics world
 * before its Bullet object is destroyed or switches between kinematic and moving.
 */
#include "platform/physics/bullet/World.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeGeometry.h"
#include "platform/physics/bullet/Convert.h"

#include <algorithm>
#include <cmath>

namespace trifront::physics {

namespace {

// Bullet's own groups let everything through, because PairFilter decides by layer.
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

// Equal, or both not a number: a broken value that stays broken is no change.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool Same(const Vec3& a, const Vec3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

// Mesh data is compared by address only, so an edit in place has to show through the shape
// revision. Scale is left to ShapeChanged, which compares it with a tolerance.
bool SameSpec(const ShapeSpec& a, const ShapeSpec& b) {
  return a.kind == b.kind && Same(a.halfExtents, b.halfExtents) && Same(a.radius, b.radius) &&
         Same(a.height, b.height) && a.axis == b.axis && a.vertices == b.vertices && a.indices == b.indices;
}

bool NearlyEqual(const Vec3& a, const Vec3& b) {
  const Vec3 d = glm::abs(a - b);
  // Relative for large values, with a floor for small ones: 1e-5 at scale 1, 1e-3 at scale 100.
  const float tolerance = 1e-5f * std::max(1.0f, std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z)}));
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

ShapeKey KeyOf(const Collider& c) {
  return {c.Shape(), c.center, c.GetTransform().LossyScale(), c.ShapeRevision(), c.isTrigger};
}

bool IsCharacter(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

bool FiniteMatrix(const Mat4& m) {
  for (int i = 0; i < 4; ++i) {
    if (!geometry::IsFinite(Vec3(m[i]))) return false;
  }
  return true;
}

// Fills the gap with the last element, so the order of the list is not kept. A value that is not
// found is ignored.
template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}

// Pairs worth a narrow-phase test: a rigid body Bullet moves against a solid on a layer it meets.
// Triggers find their pairs with their own contact tests.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMatrix& layers) : layers(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Body* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Body* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // Bodies of one object never collide with each other, and a rigid body without solids meets
    // nothing.
    if (!a || !b || a == b || a->owner == b->owner || a->parts.empty() || b->parts.empty()) return false;
    if (a->IsTrigger() || b->IsTrigger() || (!a->IsDynamic() && !b->IsDynamic())) return false;
    return layers.Collides(a->layer, b->layer);
  }

 private:
  const LayerMatrix& layers;
};

}  // namespace

// Body ------------------------------------------------------------------------------------------

bool Body::IsDynamic() const { return kind == Kind::Rigid && !appliedKinematic; }

Collider* Body::PartAt(int index) const {
  // Bodies of the other kinds hold one collider, so the index Bullet reports does not matter. For
  // a rigid body it is the compound's child index, and one out of range gives null.
  if (kind != Kind::Rigid) return parts.empty() ? nullptr : parts.front();
  return index >= 0 && static_cast<size_t>(index) < parts.size() ? parts[static_cast<size_t>(index)] : nullptr;
}

btRigidBody* Body::Rigid() const { return kind == Kind::Rigid ? static_cast<btRigidBody*>(object.get()) : nullptr; }

// World -----------------------------------------------------------------------------------------

World::World(const LayerMatrix& layerMatrix, const Vec3& gravity) : layers(layerMatrix) {
  // Built in this order because the dynamics world takes pointers to the other four.
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                       configuration.get());
  dynamics->setGravity(ToBt(gravity));
  // Static bodies only get new bounds when they move (Sync), not on every step.
  dynamics->setForceUpdateAllAabbs(false);
  pairFilter = std::make_unique<PairFilter>(layers);
  dynamics->getPairCache()->setOverlapFilterCallback(pairFilter.get());
}

World::~World() {
  // Joints go first, while the bodies they connect still exist, and each is told that its world is
  // gone.
  for (JointLink& link : joints) {
    DropJoint(link);
    link.joint->world = nullptr;
  }
  joints.clear();
  pairs.Clear();
  for (auto& [owner, member] : members) DestroyBodies(member);
  members.clear();
  // Reset by hand, so that the dynamics world is gone before the solver, broadphase and dispatcher
  // it points to.
  dynamics.reset();
}

size_t World::ColliderCount() const {
  size_t n = 0;
  for (const auto& [owner, member] : members) n += member.colliders.size();
  return n;
}

void World::SetGravity(const Vec3& gravity) {
  dynamics->setGravity(ToBt(gravity));
  // Bullet passes new world gravity only to bodies that are awake, so sleeping ones get it here.
  // Bodies with gravity switched off are left alone.
  for (Body* b : rigids) {
    if (b->appliedGravity && b->object) b->Rigid()->setGravity(ToBt(gravity));
  }
}

void World::LayersChanged() {
  // Pairs already in the cache were let through by the old matrix.
  ForEachBody([&](const Body& b) {
    // Creating the proxy anew drops its cached pairs and runs the filter again.
    if (b.added) dynamics->refreshBroadphaseProxy(b.object.get());
  });
}

void World::Add(Collider& collider) {
  Member& m = members[&collider.Object()];
  // Adding the same collider twice keeps one entry.
  if (std::find(m.colliders.begin(), m.colliders.end(), &collider) == m.colliders.end()) m.colliders.push_back(&collider);
  Rebuild(collider.Object());
}

void World::Remove(Collider& collider, bool deliverExit) {
  auto it = members.find(&collider.Object());
  if (it != members.end()) {
    EraseValue(it->second.colliders, &collider);
    Rebuild(collider.Object());
  }
  collider.body = nullptr;
  // Out of the world first, so that Exit handlers no longer find it.
  pairs.Drop(collider, deliverExit);
}

void World::Add(Rigidbody& body) {
  members[&body.Object()].rigidbody = &body;
  Rebuild(body.Object());
}

// Colliders that were solids of the rigid body come back from the rebuild as static bodies. A
// Rigidbody that is not the registered one only has its own pointer cleared.
void World::Remove(Rigidbody& body) {
  auto it = members.find(&body.Object());
  if (it != members.end() && it->second.rigidbody == &body) {
    it->second.rigidbody = nullptr;
    Rebuild(body.Object());
  }
  body.body = nullptr;
}

// Takes the objects that `keep` accepts out of this world and hands their components to the
// caller; those it rejects stay. Their pairs end without Exit events.
void World::Release(const std::function<bool(const SceneObject&)>& keep, std::vector<Collider*>& colliders,
                    std::vector<Rigidbody*>& bodies) {
  for (auto it = members.begin(); it != members.end();) {
    if (!keep(*it->first)) {
      ++it;
      continue;
    }
    Member& m = it->second;
    DestroyBodies(m);
    for (Collider* c : m.colliders) {
      pairs.Drop(*c, false);
      colliders.push_back(c);
    }
    if (m.rigidbody) bodies.push_back(m.rigidbody);
    it = members.erase(it);
  }
}

// Clears every pointer to the bodies, in components and in the world's lists, before freeing them.
// Trigger pairs are not touched: they refer to colliders, so they survive a rebuild.
void World::DestroyBodies(Member& member) {
  for (auto& b : member.bodies) {
    Extract(*b);
    for (Collider* c : b->parts) c->body = nullptr;
    if (b->rigidbody && b->kind == Body::Kind::Rigid) b->rigidbody->body = nullptr;
    EraseValue(all, b.get());
    EraseValue(triggers, b.get());
    EraseValue(movers, b.get());
    EraseValue(rigids, b.get());
  }
  member.bodies.clear();
}

// Sorts an object's components into bodies from scratch. An object with a Rigidbody, two boxes and
// a trigger gets two: a trigger body with one part and a rigid body with two. An object left with
// no components is forgotten.
void World::Rebuild(SceneObject& owner) {
  auto it = members.find(&owner);
  if (it == members.end()) return;
  Member& m = it->second;
  DestroyBodies(m);
  if (m.colliders.empty() && !m.rigidbody) {
    members.erase(it);
    return;
  }
  Rigidbody* rb = m.rigidbody;
  std::vector<Collider*> solids;
  for (Collider* c : m.colliders) {
    if (IsCharacter(*c)) {
      m.bodies.push_back(MakeBody(Body::Kind::Character, owner, {c}, nullptr));
    } else if (c->isTrigger) {
      m.bodies.push_back(MakeBody(Body::Kind::Trigger, owner, {c}, rb));
    } else if (!rb) {
      m.bodies.push_back(MakeBody(Body::Kind::Static, owner, {c}, nullptr));
    } else if (!rb->isKinematic && dynamic_cast<MeshCollider*>(c)) {
      Log::Error("MeshCollider on '{}': a mesh cannot move with a non-kinematic Rigidbody; it is left out of the body",
                 owner.Path());
    } else {
      solids.push_back(c);
    }
  }
  // Made even without solids, so that the object can still fall.
  if (rb) m.bodies.push_back(MakeBody(Body::Kind::Rigid, owner, std::move(solids), rb));
}

std::unique_ptr<Body> World::MakeBody(Body::Kind kind, SceneObject& owner, std::vector<Collider*> parts,
                                      Rigidbody* rb) {
  auto b = std::make_unique<Body>();
  b->world = this;
  b->kind = kind;
  b->owner = &owner;
  b->parts = std::move(parts);
  b->rigidbody = rb;
  b->mover = kind == Body::Kind::Character || kind == Body::Kind::Rigid || rb != nullptr;
  b->layer = owner.Layer();
  for (Collider* c : b->parts) c->body = b.get();
  if (kind == Body::Kind::Rigid) rb->body = b.get();
  // A body whose shapes fail is still listed below, so that SyncAll can bring it in once its pose
  // or shape is mended.
  if (BuildShapes(*b)) Insert(*b);
  all.push_back(b.get());
  if (kind == Body::Kind::Trigger) triggers.push_back(b.get());
  if (b->mover) movers.push_back(b.get());
  if (kind == Body::Kind::Rigid) rigids.push_back(b.get());
  return b;
}

// Logs once when a transform turns bad, and again only after it has been finite in between.
bool World::PoseUsable(Body& b, const Mat4& m) {
  if (FiniteMatrix(m)) {
    b.poseProblem = false;
    return true;
  }
  if (!b.poseProblem) {
    Log::Error("'{}': its transform is not a finite number; its colliders stay out of the physics world until it is",
               b.owner->Path());
  }
  b.poseProblem = true;
  return false;
}

bool World::BuildShapes(Body& b) {
  Extract(b);
  // The object goes before the compound, and the compound before the shapes, since each points to
  // the next.
  b.object.reset();
  b.compound.reset();
  b.shapes.clear();
  b.keys.clear();
  b.sweepThreshold = 0;
  b.hasSweepFrom = false;
  b.shapeProblem = false;
  // Recorded before anything can fail, so that ShapeChanged has a key for each part, even of a
  // body that was not built.
  for (Collider* c : b.parts) b.keys.push_back(KeyOf(*c));
  const Transform& t = b.owner->GetTransform();
  b.lastMatrix = t.LocalToWorld();
  if (!PoseUsable(b, b.lastMatrix)) return false;

  const btTransform objectPose = Pose(t.Position(), t.Rotation());
  // Brings a part's world pose into the object's frame: with the object at (10,0,0), unrotated, a
  // part at (10,1,0) becomes a child at (0,1,0).
  const btTransform toObject = objectPose.inverse();
  float smallest = 1e30f;
  btTransform pose = objectPose;
  if (b.kind == Body::Kind::Rigid) b.compound = std::make_unique<btCompoundShape>();
  for (Collider* c : b.parts) {
    PlacedShape placed = c->Placed();
    std::string problem;
    const bool usable = geometry::Sanitize(placed.shape, problem);
    if (!problem.empty()) {
      Log::Error("{} on '{}': {}{}", c->Type().name, b.owner->Path(), problem,
                 usable ? "" : "; it stays out of the physics world");
    }
    if (!usable) {
      b.shapeProblem = true;
      // The other kinds have a single part, so nothing would be left to build.
      if (b.kind != Body::Kind::Rigid) return false;
      // Keeps the compound's child indices in step with the parts.
      b.shapes.push_back({std::make_unique<btEmptyShape>(), nullptr});
      b.compound->addChildShape(btTransform::getIdentity(), b.shapes.back().shape.get());
      continue;
    }
    b.shapes.push_back(BuildShape(placed.shape));
    smallest = std::min(smallest, SmallestHalfExtent(placed.shape));
    const btTransform partPose = Pose(placed.position, placed.rotation);
    if (b.kind == Body::Kind::Rigid) {
      b.compound->addChildShape(toObject * partPose, b.shapes.back().shape.get());
    } else {
      pose = partPose;
    }
  }
  // Half the smallest half extent: a sphere of radius 0.5 gives 0.25. A body with a mesh, or
  // without a usable shape, gets 0.
  b.sweepThreshold = smallest < 1e30f ? 0.5f * smallest : 0;

  if (b.kind == Body::Kind::Rigid) {
    // A body without a solid still falls; an empty shape gives it bounds, and it meets nothing.
    if (b.parts.empty()) {
      b.shapes.push_back({std::make_unique<btEmptyShape>(), nullptr});
      b.compound->addChildShape(btTransform::getIdentity(), b.shapes.back().shape.get());
    }
    // The mass of 1 is a placeholder until ApplyRigidFields below. There is no motion state;
    // WriteBack reads the pose directly.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get());
    info.m_startWorldTransform = objectPose;
    auto rigid = std::make_unique<btRigidBody>(info);
    if (b.parts.empty()) rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.object = std::move(rigid);
    b.appliedMass = -1;  // every field is applied on the first sync
    b.appliedDrag = -1;
    // NaN equals nothing, so the first sync pushes the component's velocities into Bullet.
    b.lastVelocity = Vec3(NAN);
    b.lastAngularVelocity = Vec3(NAN);
  } else {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(b.shapes.front().shape.get());
    object->setWorldTransform(pose);
    int flags = object->getCollisionFlags();
    if (b.kind == Body::Kind::Character) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    if (b.kind == Body::Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    b.object = std::move(object);
  }
  b.object->setUserPointer(&b);
  b.sweepFrom = b.object->getWorldTransform();
  b.hasSweepFrom = true;
  // Needs the object in place but not yet inserted. For a trigger that rides on a Rigidbody it
  // returns without doing anything.
  if (b.rigidbody) ApplyRigidFields(b);
  return true;
}

// Does nothing for a body already in the world or one without an object, so callers need not
// check.
void World::Insert(Body& b) {
  if (b.added || !b.object) return;
  if (btRigidBody* r = b.Rigid()) {
    dynamics->addRigidBody(r, kAllGroups, kAllGroups);
  } else {
    dynamics->addCollisionObject(b.object.get(), kAllGroups, kAllGroups);
  }
  // Things that do not move on their own keep still in Bullet's eyes; movers stay awake.
  if (b.kind == Body::Kind::Character || (b.kind == Body::Kind::Rigid && b.appliedKinematic)) {
    b.object->forceActivationState(DISABLE_DEACTIVATION);
  } else if (b.kind != Body::Kind::Rigid) {
    b.object->forceActivationState(ISLAND_SLEEPING);
  }
  b.added = true;
}

void World::Extract(Body& b) {
  if (!b.added) return;
  // Joints refer to the Bullet body, so they must go before it leaves.
  if (const btRigidBody* r = b.Rigid()) DropJoints(r);
  dynamics->removeCollisionObject(b.object.get());
  b.added = false;
}

// Fixed steps -----------------------------------------------------------------------------------

bool World::ShapeChanged(const Body& b, bool moved) const {
  for (size_t i = 0; i < b.parts.size(); ++i) {
    const Collider& c = *b.parts[i];
    const ShapeKey& key = b.keys[i];
    if (!SameSpec(c.Shape(), key.spec) || !Same(c.center, key.center) || c.ShapeRevision() != key.revision ||
        c.isTrigger != key.trigger) {
      return true;
    }
    // Scale only changes with the transform; rotation alone leaves float noise in it. A
    // transform that is not finite is the pose's problem, not the shape's.
    if (moved && FiniteMatrix(c.GetTransform().LocalToWorld()) &&
        !NearlyEqual(c.GetTransform().LossyScale(), key.scale)) {
      return true;
    }
  }
  return false;
}

void World::SyncAll() {
  rebuilding.clear();
  for (Body* b : all) {
    const bool moved = b->owner->GetTransform().LocalToWorld() != b->lastMatrix;
    if (ShapeChanged(*b, moved)) {
      // Rebuild changes the list being walked, so owners are only noted here, once each even if
      // several of their bodies changed.
      if (std::find(rebuilding.begin(), rebuilding.end(), b->owner) == rebuilding.end()) rebuilding.push_back(b->owner);
    } else if (b->kind == Body::Kind::Rigid) {
      SyncRigid(*b);
    } else if (moved || b->layer != b->owner->Layer() || (!b->object && b->poseProblem)) {
      // A character whose transform changed by this point counts as teleported and its sweep start
      // is reset; the other kinds keep theirs.
      Sync(*b, b->kind != Body::Kind::Character);
    }
  }
  for (SceneObject* o : rebuilding) Rebuild(*o);
}

// `moved` tells a real motion, which keeps the old sweep start, from a teleport. The sweep start
// is not advanced here for a motion.
void World::Sync(Body& b, bool moved) {
  const Mat4& m = b.owner->GetTransform().LocalToWorld();
  const bool layerChanged = b.layer != b.owner->Layer();
  if (m == b.lastMatrix && !layerChanged && (b.object || !b.poseProblem)) return;
  b.lastMatrix = m;
  if (!PoseUsable(b, m)) {
    // The Bullet object is kept, so that the body can be inserted again as soon as the transform
    // is finite.
    Extract(b);
    return;
  }
  // An unusable shape is not retried here; SyncAll rebuilds the object once the shape itself
  // changes.
  if (!b.object && (b.shapeProblem || !BuildShapes(b))) return;
  b.layer = b.owner->Layer();
  if (b.kind == Body::Kind::Rigid) {
    const Transform& t = b.owner->GetTransform();
    b.object->setWorldTransform(Pose(t.Position(), t.Rotation()));
  } else {
    const PlacedShape placed = b.parts.front()->Placed();
    b.object->setWorldTransform(Pose(placed.position, placed.rotation));
  }
  if (!moved) b.sweepFrom = b.object->getWorldTransform();  // a teleport crosses nothing
  if (!b.added) {
    Insert(b);
  } else if (layerChanged) {
    dynamics->refreshBroadphaseProxy(b.object.get());
  } else {
    // The world does not refresh the bounds of resting bodies by itself, so without this one that
    // was moved would be found at its old place.
    dynamics->updateSingleAabb(b.object.get());
  }
}

// Compares each field with the value last applied and touches Bullet only on a difference, so
// calling it every step costs little and does not keep resting bodies awake.
void World::ApplyRigidFields(Body& b) {
  btRigidBody* r = b.Rigid();
  Rigidbody* rb = b.rigidbody;
  if (!r || !rb) return;
  float mass = rb->mass;
  const bool massUsable = mass > 0 && std::isfinite(mass);
  // A bad mass is reported once per value: -2 logs on the first pass, then runs quietly as 1 kg
  // until it changes.
  if (!massUsable && !Same(mass, b.seenMass)) {
    Log::Error("Rigidbody on '{}': mass {} is not above zero; using 1 kg", b.owner->Path(), rb->mass);
  }
  b.seenMass = mass;
  if (!massUsable) mass = 1;
  if (mass != b.appliedMass || rb->isKinematic != b.appliedKinematic) {
    const bool wasAdded = b.added;
    Extract(b);  // Bullet files static and moving bodies apart
    int flags = r->getCollisionFlags();
    if (rb->isKinematic) {
      r->setMassProps(0, btVector3(0, 0, 0));
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
      btVector3 inertia(0, 0, 0);
      if (b.compound) b.compound->calculateLocalInertia(mass, inertia);
      r->setMassProps(mass, inertia);
      flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    r->setCollisionFlags(flags);
    r->updateInertiaTensor();
    b.appliedMass = mass;
    // Must be set before Insert, which chooses the activation state by it.
    b.appliedKinematic = rb->isKinematic;
    if (!rb->isKinematic) {
      // Fast bodies sweep their motion rather than step through thin walls.
      r->setCcdMotionThreshold(b.sweepThreshold);
      r->setCcdSweptSphereRadius(b.sweepThreshold * 0.8f);
      // Forced, because a plain state change does not lift the DISABLE_DEACTIVATION a kinematic
      // body was given.
      r->forceActivationState(ACTIVE_TAG);
    }
    if (wasAdded) Insert(b);
    b.appliedGravity = !rb->useGravity;  // re-apply: adding a body resets its gravity
  }
  if (rb->useGravity != b.appliedGravity) {
    int flags = r->getFlags();
    if (rb->useGravity) {
      r->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
      r->setGravity(dynamics->getGravity());
    } else {
      r->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
      r->setGravity(btVector3(0, 0, 0));
    }
    b.appliedGravity = rb->useGravity;
    r->activate(true);
  }
  if (rb->drag != b.appliedDrag || rb->angularDrag != b.appliedAngularDrag) {
    r->setDamping(std::clamp(rb->drag, 0.0f, 1.0f), std::clamp(rb->angularDrag, 0.0f, 1.0f));
    // Stores the unclamped value, as that is what the next comparison reads.
    b.appliedDrag = rb->drag;
    b.appliedAngularDrag = rb->angularDrag;
  }
  if (rb->freezeRotation != b.appliedFreeze) {
    r->setAngularFactor(rb->freezeRotation ? 0 : 1);
    b.appliedFreeze = rb->freezeRotation;
  }
}

void World::SyncRigid(Body& b) {
  Rigidbody* rb = b.rigidbody;
  rb->MovesItsObject(!rb->isKinematic);
  // Runs first, as it may switch the body between kinematic and moving, or take it out and put it
  // back.
  ApplyRigidFields(b);
  if (rb->isKinematic) {
    Sync(b, true);
    return;
  }
  btRigidBody* r = b.Rigid();
  const Mat4& m = b.owner->GetTransform().LocalToWorld();
  // WriteBack stores the matrix it produced, so a difference here means that other code moved the
  // object.
  if (m != b.lastMatrix || !b.added) {
    // Moved by someone other than Bullet: a teleport.
    b.lastMatrix = m;
    if (!PoseUsable(b, m)) {
      Extract(b);
      return;
    }
    if (!r) {
      if (b.shapeProblem || !BuildShapes(b)) return;
      r = b.Rigid();
    }
    const Transform& t = b.owner->GetTransform();
    const btTransform pose = Pose(t.Position(), t.Rotation());
    r->setWorldTransform(pose);
    r->setInterpolationWorldTransform(pose);
    Insert(b);
    dynamics->updateSingleAabb(r);
    r->activate(true);
    // A teleport crosses nothing; the body's triggers start again where they land.
    if (auto it = members.find(b.owner); it != members.end()) {
      // Clears the sweep start of every body of the object; the rigid body's own is set again just
      // below.
      for (auto& other : it->second.bodies) other->hasSweepFrom = false;
    }
    b.sweepFrom = pose;
    b.hasSweepFrom = true;
  }
  if (!r) return;
  b.layer = b.owner->Layer();
  // lastVelocity is what the simulation or the previous sync left, so a difference means that the
  // component's field was set. Bullet's velocity is otherwise not overwritten.
  if (!(rb->velocity == b.lastVelocity)) {
    if (geometry::IsFinite(rb->velocity)) {
      r->setLinearVelocity(ToBt(rb->velocity));
      r->activate(true);
    } else {
      Log::Error("Rigidbody on '{}': velocity is not a finite number; keeping the body's", b.owner->Path());
      // The broken value is replaced in the component too, so the error is not repeated on the
      // next step.
      rb->velocity = FromBt(r->getLinearVelocity());
    }
    b.lastVelocity = rb->velocity;
  }
  if (!(rb->angularVelocity == b.lastAngularVelocity)) {
    if (geometry::IsFinite(rb->angularVelocity)) {
      r->setAngularVelocity(ToBt(rb->angularVelocity));
      r->activate(true);
    } else {
      rb->angularVelocity = FromBt(r->getAngularVelocity());
    }
    b.lastAngularVelocity = rb->angularVelocity;
  }
  if (rb->pendingForce != Vec3(0)) {
    r->applyCentralForce(ToBt(rb->pendingForce));
    r->activate(true);
    // Bullet uses an applied force for one step, so it is cleared here to keep it from being added
    // again.
    rb->pendingForce = Vec3(0);
  }
}

void World::Step(float dt) {
  SyncJoints();
  // With no substeps Bullet advances by exactly dt, once, without saving up time or interpolating
  // poses.
  dynamics->stepSimulation(dt, 0);
  for (Body* b : rigids) {
    if (b->IsDynamic() && b->added) WriteBack(*b);
  }
  // Triggers riding on rigid bodies follow where the bodies went.
  for (Body* b : triggers) {
    // Passing true keeps the sweep start, so that the path travelled in this step can still be
    // swept. It has to follow WriteBack, which moves the objects.
    if (b->mover) Sync(*b, true);
  }
}

void World::WriteBack(Body& b) {
  btRigidBody* r = b.Rigid();
  // A sleeping body has not moved, so its transform is left untouched.
  if (!r->isActive()) return;
  const btTransform& pose = r->getWorldTransform();
  const Vec3 position = FromBt(pose.getOrigin());
  const Quat rotation = FromBt(pose.getRotation());
  const Vec3 v = FromBt(r->getLinearVelocity());
  Transform& t = b.owner->GetTransform();
  if (!geometry::IsFinite(position) || !geometry::IsFinite(rotation) || !geometry::IsFinite(v)) {
    Log::Error("Rigidbody on '{}': the simulation went out of bounds; the body is put back at rest", b.owner->Path());
    // The transform still holds the last good pose, because it is only written further down.
    const btTransform back = Pose(t.Position(), t.Rotation());
    r->setWorldTransform(back);
    r->setInterpolationWorldTransform(back);
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    b.rigidbody->velocity = b.lastVelocity = Vec3(0);
    b.rigidbody->angularVelocity = b.lastAngularVelocity = Vec3(0);
    return;
  }
  t.SetPositionAndRotation(position, rotation);
  // Read back from the transform rather than computed, so that rounding cannot make the next sync
  // take this motion for a teleport.
  b.lastMatrix = t.LocalToWorld();
  // Both copies are set together; otherwise the next sync would push the simulation's own result
  // back as a change.
  b.rigidbody->velocity = b.lastVelocity = v;
  b.rigidbody->angularVelocity = b.lastAngularVelocity = FromBt(r->getAngularVelocity());
}

}  // namespace trifront::physics
