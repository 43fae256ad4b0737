// The trigger pass of a world: what overlaps each trigger at the end of a step, and what
// movers swept through during it.

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/World.h"

namespace trifront::physics {

namespace {

// What overlaps a trigger body at the end of a step.
class TriggerContacts : public btCollisionWorld::ContactResultCallback {
 public:
  TriggerContacts(World& world, Body& trigger) : world(world), trigger(trigger) {}
  // Rejects pairs before any contact points are computed. One side must be a mover, so two bodies
  // at rest by design are not tested against each other.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* other = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return other && other != &trigger && other->owner != trigger.owner && !other->parts.empty() &&
           (trigger.mover || other->mover) && world.Layers().Collides(trigger.layer, other->layer);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    // The trigger may come as either object of the pair; the other one is wanted.
    const btCollisionObjectWrapper* o = w0->getCollisionObject() == trigger.object.get() ? w1 : w0;
    const Body* other = BodyOf(o->getCollisionObject());
    Collider* oc = other ? other->PartAt(o->m_index) : nullptr;
    // The trigger is represented by its first part whichever point touched, so it must have at
    // least one part here.
    if (oc && world.MayPair(trigger, *trigger.parts[0], *other, *oc)) world.Pairs().AddOverlap(*trigger.parts[0], *oc);
    return 0;
  }

 private:
  World& world;
  Body& trigger;
};

// What a mover's part swept through during a step.
class Crossings : public btCollisionWorld::ConvexResultCallback {
 public:
  Crossings(World& world, Body& mover, Collider& part) : world(world), mover(mover), part(part) {}
  // One side has to be a trigger, since solid pairs are no crossing. Layers and the rest are left
  // to MayPair, once the part is known.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* other = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return other && other != &mover && other->owner != mover.owner && (other->IsTrigger() || mover.IsTrigger());
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    const Body* other = BodyOf(r.m_hitCollisionObject);
    Collider* oc = other ? other->PartAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0) : nullptr;
    if (oc && world.MayPair(mover, part, *other, *oc)) world.Pairs().AddCrossing(part, *oc);
    return m_closestHitFraction;  // keep going: every crossing counts
  }

 private:
  World& world;
  Body& mover;
  Collider& part;
};

}  // namespace

// Triggers --------------------------------------------------------------------------------------

bool World::MayPair(const Body& a, const Collider& ca, const Body& b, const Collider& cb) const {
  return &ca != &cb && a.owner != b.owner && (a.IsTrigger() || b.IsTrigger()) && (a.mover || b.mover) &&
         layers.Collides(a.layer, b.layer);
}

void World::SweepForCrossings(Body& b) {
  if (!b.added) {
    // Forgetting the start keeps a body that is added again elsewhere from sweeping across the gap
    // between the two places.
    b.hasSweepFrom = false;
    return;
  }
  const btTransform now = b.object->getWorldTransform();
  // With a threshold of 0.5 m, a step of 0.3 m is left to the overlap test and one of 2 m is
  // swept. A threshold of 0 or less turns sweeping off.
  if (b.hasSweepFrom && b.sweepThreshold > 0 && (now.getOrigin() - b.sweepFrom.getOrigin()).length() > b.sweepThreshold) {
    for (size_t i = 0; i < b.parts.size(); ++i) {
      // Part i must be child i of the compound, or a crossing would be credited to the wrong
      // collider.
      const btCollisionShape* shape = b.compound ? b.compound->getChildShape(static_cast<int>(i)) : b.object->getCollisionShape();
      // Bullet sweeps convex shapes only, so other shapes are passed over.
      if (!shape || !shape->isConvex()) continue;
      const btTransform local = b.compound ? b.compound->getChildTransform(static_cast<int>(i)) : btTransform::getIdentity();
      Crossings crossings(*this, b, *b.parts[i]);
      // The child's offset is applied at both ends, so a part away from the body's centre follows
      // its own path, turning included.
      dynamics->convexSweepTest(static_cast<const btConvexShape*>(shape), b.sweepFrom * local, now * local, crossings);
    }
  }
  // Stored even when nothing was swept, so the next call measures one step's movement and not a
  // sum of small ones.
  b.sweepFrom = now;
  b.hasSweepFrom = true;
}

// Runs after the bodies have moved. Overlaps at the final poses and crossings along the way both
// go into pairs before EndStep closes the step, so it sees them together.
void World::DeliverTriggers() {
  for (Body* t : triggers) {
    if (!t->added) continue;
    TriggerContacts contacts(*this, *t);
    dynamics->contactTest(t->object.get(), contacts);
  }
  for (Body* m : movers) SweepForCrossings(*m);
  pairs.EndStep();
}

}  // namespace trifront::physics
