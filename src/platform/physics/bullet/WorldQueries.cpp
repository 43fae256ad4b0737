// The queries of a world: rays (RayCaster), sweeps, overlaps and penetrations, all through one filter.

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/RayCaster.h"
#include "platform/physics/bullet/World.h"

#include <algorithm>

namespace trifront::physics {

namespace {

// The body a query may see at all, before looking at which part was hit.
const Body* Visible(const btCollisionObject* object, const QueryFilter& filter) {
  // A body drops out here when it is not in the world, has no parts left, or shares its owner with
  // filter.ignore. The comparison is by owner, so a character's query skips every body that
  // belongs to it.
  const Body* b = BodyOf(object);
  if (!b || !b->added || b->parts.empty() || b->owner == filter.ignore) return nullptr;
  if (b->IsTrigger() && filter.triggers == QueryTriggers::Ignore) return nullptr;
  // The mask holds one bit for each layer, so a mask of 0 finds nothing.
  if (!(filter.layerMask & LayerBit(b->layer))) return nullptr;
  return b;
}

// Bullet keeps the collision object in the proxy's client pointer, which is what makes this cast
// valid.
const Body* Visible(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
  return Visible(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
}

// For a compound shape Bullet puts the child's index in m_triangleIndex. It passes no shape info
// for a plain convex shape, and then the body's part 0 is meant.
Collider* HitPart(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                  const QueryFilter& filter) {
  const Body* b = Visible(object, filter);
  return b ? b->PartAt(info ? info->m_triangleIndex : 0) : nullptr;
}

RaycastHit MakeHit(Collider& c, const btVector3& point, const btVector3& normal, btScalar fraction) {
  RaycastHit hit;
  hit.collider = &c;
  hit.object = &c.Object();
  hit.point = FromBt(point);
  // A degenerate contact can carry a zero normal. It becomes straight up, so the division cannot
  // produce NaN.
  const btScalar length = normal.length();
  hit.normal = length > 0 ? FromBt(normal / length) : Vec3(0, 1, 0);
  // The distance is the fraction of the path as passed in, not metres: a hit halfway along a 10 m
  // sweep stores 0.5.
  hit.distance = fraction;
  return hit;
}

// Keeps the nearest visible part along a sweep. Bullet offers a result when it is nearer than
// m_closestHitFraction, so the last part accepted is the nearest one. The filter is held by
// reference and must outlive the sweep.
class NearestSweep : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  NearestSweep(const btVector3& from, const btVector3& to, const QueryFilter& filter)
      : ClosestConvexResultCallback(from, to), filter(filter) {}
  // Replaces Bullet's own group and mask test, so the query filter alone decides which bodies are
  // tried.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Visible(proxy, filter) != nullptr; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = HitPart(r.m_hitCollisionObject, r.m_localShapeInfo, filter);
    // Returning the fraction unchanged leaves the search as long as it was, so a rejected hit does
    // not hide one behind it.
    if (!c) return m_closestHitFraction;
    part = c;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const QueryFilter& filter;
  Collider* part = nullptr;
};

// Contacts of a probe object that is not in the world.
class ProbeContacts : public btCollisionWorld::ContactResultCallback {
 public:
  ProbeContacts(const btCollisionObject& probe, const QueryFilter& filter) : probe(probe), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Visible(proxy, filter) != nullptr; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports points that are close but still apart, with a positive distance.
    // Touching at exactly 0 passes.
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand over the pair in either order, so the probe's side is found by address, and
    // the normal is turned to match.
    const bool probeFirst = w0->getCollisionObject() == &probe;
    const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
    const Body* b = Visible(other->getCollisionObject(), filter);
    Collider* c = b ? b->PartAt(other->m_index) : nullptr;
    if (!c) return 0;
    // The normal points from the second object to the first.
    Found(*c, probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB, -cp.getDistance(), b->IsTrigger());
    return 0;
  }
  // Called for each touching point. outward points from the collider towards the probe, the way
  // the probe would move to get free, and depth is 0 or more.
  virtual void Found(Collider& c, const btVector3& outward, btScalar depth, bool trigger) = 0;

 private:
  const btCollisionObject& probe;
  const QueryFilter& filter;
};

class Overlaps : public ProbeContacts {
 public:
  Overlaps(const btCollisionObject& probe, const QueryFilter& filter, std::vector<Collider*>& out)
      : ProbeContacts(probe, filter), out(out) {}
  void Found(Collider& c, const btVector3&, btScalar, bool) override {
    // A collider can touch at several points, and is listed once. Colliders already in the
    // caller's list stay and count as listed.
    if (std::find(out.begin(), out.end(), &c) == out.end()) out.push_back(&c);
  }

 private:
  std::vector<Collider*>& out;
};

class Penetrations : public ProbeContacts {
 public:
  Penetrations(const btCollisionObject& probe, const QueryFilter& filter, std::vector<Penetration>& out)
      : ProbeContacts(probe, filter), out(out) {}
  void Found(Collider& c, const btVector3& outward, btScalar depth, bool trigger) override {
    // Triggers do not push, and a mere touch needs no push either.
    if (trigger || depth <= 0) return;
    // The deepest contact of each collider.
    auto same = std::find_if(out.begin(), out.end(), [&](const Penetration& p) { return p.collider == &c; });
    // Points of depth 0.02, 0.05 and 0.03 on one collider leave a single entry of 0.05, with the
    // normal of that point.
    if (same != out.end() && same->depth >= depth) return;
    Penetration p{&c, FromBt(outward.normalized()), depth};
    if (same == out.end()) {
      out.push_back(p);
    } else {
      *same = p;
    }
  }

 private:
  std::vector<Penetration>& out;
};

}  // namespace

// hit is written on success alone; after a miss it keeps what the caller had in it.
bool World::Raycast(const btVector3& from, const btVector3& to, const QueryFilter& filter, RaycastHit& hit) const {
  RayCaster ray(from, to, filter, nullptr);
  ray.Cast(*broadphase);
  if (!ray.HasHit()) return false;
  hit = ray.Nearest();
  return true;
}

void World::RaycastAll(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                       std::vector<RaycastHit>& hits) const {
  RayCaster ray(from, to, filter, &hits);
  ray.Cast(*broadphase);
}

bool World::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                  const QueryFilter& filter, RaycastHit& hit) const {
  // The callback needs just the two origins, while the rotations go to convexSweepTest with the
  // full transforms.
  NearestSweep sweep(from.getOrigin(), to.getOrigin(), filter);
  dynamics->convexSweepTest(&shape, from, to, sweep);
  // hasHit means a fraction below 1, so a shape that would first touch at the very end of its path
  // counts as a miss.
  if (!sweep.hasHit() || !sweep.part) return false;
  hit = MakeHit(*sweep.part, sweep.m_hitPointWorld, sweep.m_hitNormalWorld, sweep.m_closestHitFraction);
  return true;
}

// Appends to out without clearing it. The probe is tested where its own transform puts it and does
// not have to be added to the world.
void World::Overlap(btCollisionObject& probe, const QueryFilter& filter, std::vector<Collider*>& out) const {
  Overlaps overlaps(probe, filter, out);
  dynamics->contactTest(&probe, overlaps);
}

void World::Penetrations(btCollisionObject& probe, const QueryFilter& filter, std::vector<Penetration>& out) const {
  // The namespace is spelled out because inside this method the bare name means
  // World::Penetrations, not the callback class.
  physics::Penetrations penetrations(probe, filter, out);
  dynamics->contactTest(&probe, penetrations);
}

}  // namespace trifront::physics
