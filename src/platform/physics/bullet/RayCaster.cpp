/*
 * Casts one ray through Bullet's broadphase trees and keeps either the nearest hit or one hit per
 * collider. Cast walks the tree boxes and passes each leaf to process, which filters by body and
 * calls TestShape for every part; TestShape computes a distance and a normal and reports them to
 * Found. `best` ties the steps together: in nearest mode Found lowers it, and from then on Enters
 * rejects boxes that begin farther away. With `all` it stays at the full length, so nothing is
 * pruned.
 */
#include "platform/physics/bullet/RayCaster.h"

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/World.h"

#include <algorithm>
#include <cmath>

namespace trifront::physics {

namespace {

// Below this the ray counts as parallel to a box face or a capsule's axis, and the division by
// that term is skipped.
constexpr btScalar kParallel = 1e-9f;

// Distance along a unit ray to where it enters a sphere; negative when it misses or starts inside.
btScalar RaySphere(const btVector3& o, const btVector3& d, const btVector3& centre, btScalar r) {
  // For a unit ray, b is minus the distance to the point nearest the centre. A centre 5 m ahead
  // with radius 1 gives b = -5, c = 24, h = 1 and a result of 5 - 1 = 4. A sphere behind the ray
  // gives a negative result.
  const btVector3 oc = o - centre;
  const btScalar b = oc.dot(d);
  const btScalar c = oc.length2() - r * r;
  if (c < 0) return -1;
  const btScalar h = b * b - c;
  if (h < 0) return -1;
  return -b - std::sqrt(h);
}

// The same for the capsule around segment a-b.
btScalar RayCapsule(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b, btScalar r) {
  const btVector3 ba = b - a, oa = o - a;
  const btScalar baba = ba.dot(ba), bard = ba.dot(d), baoa = ba.dot(oa);
  // Inside: nearer than r to the segment.
  const btScalar s = baba > 0 ? std::clamp(baoa / baba, btScalar(0), btScalar(1)) : 0;
  if ((oa - ba * s).length2() < r * r) return -1;
  // Side of the endless cylinder, scaled by the squared axis length. With a = (0,0,0), b =
  // (0,2,0), r = 0.5 and a ray from (-3,1,0) along x: k = 4, bq = -12, c = 35, h = 4, so t = (12 -
  // 2) / 4 = 2.5, which is x = -0.5.
  const btScalar k = baba - bard * bard;
  if (k > kParallel) {
    const btScalar bq = baba * d.dot(oa) - baoa * bard;
    const btScalar c = baba * oa.dot(oa) - baoa * baoa - r * r * baba;
    const btScalar h = bq * bq - k * c;
    // Missing the endless cylinder means missing the caps too, as they lie within it.
    if (h < 0) return -1;
    const btScalar t = (-bq - std::sqrt(h)) / k;
    const btScalar y = baoa + t * bard;
    if (y > 0 && y < baba) return t;  // the side
  }
  // A cap: the nearer of the two spheres the ray meets.
  const btScalar ta = RaySphere(o, d, a, r), tb = RaySphere(o, d, b, r);
  if (ta < 0) return tb;
  if (tb < 0) return ta;
  return std::min(ta, tb);
}

}  // namespace

RayCaster::RayCaster(const btVector3& rayFrom, const btVector3& rayTo, const QueryFilter& queryFilter,
                     std::vector<RaycastHit>* allHits)
    : from(rayFrom), to(rayTo), filter(queryFilter), all(allHits) {
  length = (to - from).length();
  // A ray of no length gets an arbitrary direction, which avoids dividing by zero.
  dir = length > 0 ? (to - from) / length : btVector3(1, 0, 0);
  for (int i = 0; i < 3; ++i) {
    m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    m_signs[i] = m_rayDirectionInverse[i] < 0;
  }
  m_lambda_max = length;
  best = length;
}

bool RayCaster::Enters(const btDbvtVolume& box, btScalar& t) const {
  // Starting from 0 and `best` clips the box test to the part of the ray that still matters.
  btScalar enter = 0, leave = best;
  for (int i = 0; i < 3; ++i) {
    btScalar t1 = (box.Mins()[i] - from[i]) * m_rayDirectionInverse[i];
    btScalar t2 = (box.Maxs()[i] - from[i]) * m_rayDirectionInverse[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
  }
  t = enter;
  return enter <= leave;
}

void RayCaster::Cast(const btDbvtBroadphase& broadphase) {
  // Shared by every cast on this thread, so that a steady frame does not allocate.
  thread_local std::vector<std::pair<const btDbvtNode*, btScalar>> stack;
  for (const btDbvt& tree : broadphase.m_sets) {
    btScalar t;
    if (!tree.m_root || !Enters(tree.m_root->volume, t)) continue;
    stack.clear();
    stack.emplace_back(tree.m_root, t);
    while (!stack.empty()) {
      // Copied out of the stack, since the pop and later pushes would invalidate a reference.
      const auto [node, entry] = stack.back();
      stack.pop_back();
      if (entry > best) continue;  // a nearer hit came up meanwhile
      if (node->isleaf()) {
        process(static_cast<const btBroadphaseProxy*>(node->data));
        continue;
      }
      btScalar t0, t1;
      const bool in0 = Enters(node->childs[0]->volume, t0);
      const bool in1 = Enters(node->childs[1]->volume, t1);
      // The nearer child goes on top.
      if (in0 && in1 && t0 < t1) {
        stack.emplace_back(node->childs[1], t1);
        stack.emplace_back(node->childs[0], t0);
      } else {
        if (in0) stack.emplace_back(node->childs[0], t0);
        if (in1) stack.emplace_back(node->childs[1], t1);
      }
    }
  }
}

bool RayCaster::process(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const Body* b = BodyOf(object);
  if (!b || !b->added || b->parts.empty() || b->owner == filter.ignore) return true;
  if (b->IsTrigger() && filter.triggers == QueryTriggers::Ignore) return true;
  if (!(filter.layerMask & LayerBit(b->layer))) return true;
  const btCollisionShape* shape = object->getCollisionShape();
  if (b->compound) {
    // Child i of the compound belongs to parts[i]; BuildShapes keeps the two in step, even for
    // unusable parts.
    for (int i = 0; i < b->compound->getNumChildShapes() && static_cast<size_t>(i) < b->parts.size(); ++i) {
      TestShape(*object, *b->compound->getChildShape(i), object->getWorldTransform() * b->compound->getChildTransform(i),
                *b->parts[static_cast<size_t>(i)]);
    }
  } else {
    TestShape(*object, *shape, object->getWorldTransform(), *b->parts.front());
  }
  return true;
}

void RayCaster::TestShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                          Collider& part) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      const btVector3 o = pose.invXform(from);
      // Only rotation applies to a direction. The pose has no scale, so distances found in the
      // box's frame hold in the world as well.
      const btVector3 d = pose.getBasis().transpose() * dir;
      btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
      int axis = 0;
      for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kParallel) {
          if (std::abs(o[i]) > half[i]) return;
          continue;
        }
        btScalar t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
          enter = t1;
          // The slab entered last is the face that is hit, and its normal points against the ray:
          // moving towards +x, the ray meets the -x face.
          axis = i;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return;
      }
      if (enter < 0) return;  // behind, or starts inside
      btVector3 n(0, 0, 0);
      n[axis] = d[axis] > 0 ? -1 : 1;
      Found(part, enter, pose.getBasis() * n);
      return;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar t = RaySphere(from, dir, pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius());
      if (t >= 0) Found(part, t, from + dir * t - pose.getOrigin());
      return;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      btVector3 axis(0, 0, 0);
      axis[capsule.getUpAxis()] = capsule.getHalfHeight();
      const btVector3 a = pose * axis, b = pose * -axis;
      const btScalar r = capsule.getRadius();
      const btScalar t = RayCapsule(from, dir, a, b, r);
      if (t < 0) return;
      const btVector3 p = from + dir * t, ba = b - a;
      // The normal points away from the nearest point on the segment between the cap centres,
      // which covers side and caps alike.
      const btScalar s = ba.length2() > 0 ? std::clamp((p - a).dot(ba) / ba.length2(), btScalar(0), btScalar(1)) : 0;
      Found(part, t, p - (a + ba * s));
      return;
    }
    case EMPTY_SHAPE_PROXYTYPE:
      return;
    default: {
      // Meshes and anything else: Bullet's own ray test.
      btCollisionWorld::ClosestRayResultCallback result(from, to);
      // Bullet then looks only for nearer triangles: with `best` at 2 m of a 10 m ray the search
      // starts at fraction 0.2.
      if (!all) result.m_closestHitFraction = length > 0 ? best / length : 1;
      btTransform rayFrom, rayTo;
      rayFrom.setIdentity();
      rayTo.setIdentity();
      rayFrom.setOrigin(from);
      rayTo.setOrigin(to);
      btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(&object), &shape, pose, result);
      if (result.hasHit()) Found(part, result.m_closestHitFraction * length, result.m_hitNormalWorld);
      return;
    }
  }
}

void RayCaster::Found(Collider& part, btScalar t, const btVector3& normal) {
  // The exact formulas treat the ray as endless, so its far end is enforced here.
  if (t > length) return;
  RaycastHit hit;
  hit.collider = &part;
  hit.object = &part.Object();
  hit.point = FromBt(from + dir * t);
  const btScalar n = normal.length();
  hit.normal = n > 0 ? FromBt(normal / n) : Vec3(0, 1, 0);
  hit.distance = length > 0 ? t / length : 0;
  if (all) {
    // Keeps one entry per collider, the nearest, should the same one be met again.
    auto same = std::find_if(all->begin(), all->end(), [&](const RaycastHit& h) { return h.collider == &part; });
    if (same == all->end()) {
      all->push_back(hit);
    } else if (hit.distance < same->distance) {
      *same = hit;
    }
    return;
  }
  // `best` starts at the full length, so a first hit exactly at the ray's end passes only by the
  // second condition.
  if (t < best || !nearest.collider) {
    best = t;
    nearest = hit;
  }
}

}  // namespace trifront::physics
