#pragma once
// Private to the physics layer: rays against the bodies of a world. Boxes, spheres and
// capsules are met by exact formulas, which is several times cheaper than Bullet's general
// convex cast; meshes go to Bullet. A ray that starts inside a shape does not find it.

#include "platform/physics/PhysicsQuery.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include <vector>

namespace trifront::physics {

class RayCaster : public btBroadphaseRayCallback {
 public:
  // With `all`, every collider met goes into `hits` (its nearest point); else only the nearest.
  RayCaster(const btVector3& from, const btVector3& to, const QueryFilter& filter, std::vector<RaycastHit>* all);

  bool process(const btBroadphaseProxy* proxy) override;
  // Walks the broadphase trees nearest box first, looking no further than the nearest hit.
  void Cast(const btDbvtBroadphase& broadphase);

  bool HasHit() const { return nearest.collider != nullptr; }
  // Distances are fractions of the way from `from` to `to`.
  const RaycastHit& Nearest() const { return nearest; }

 private:
  void TestShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                 Collider& part);
  void Found(Collider& part, btScalar t, const btVector3& normal);
  // Where the ray enters the box (0 if it starts inside), when it does so before `best`.
  bool Enters(const btDbvtVolume& box, btScalar& t) const;

  btVector3 from, to, dir;
  btScalar length;
  const QueryFilter& filter;
  std::vector<RaycastHit>* all;
  RaycastHit nearest;
  btScalar best;  // metres along the ray
};

}  // namespace trifront::physics
