#include "platform/physics/PhysicsSystem.h"

#include "platform/engine/Engine.h"

namespace trifront {

namespace physics {
class World {};
}  // namespace physics

PhysicsSystem::PhysicsSystem(Engine& e) : engine(e) {}
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::SetGravity(const Vec3& g) { gravity = g; }
void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) { layers.Set(a, b, collide); }

bool PhysicsSystem::Raycast(const Vec3&, const Vec3&, RaycastHit&, float, const QueryFilter&) const { return false; }
size_t PhysicsSystem::RaycastAll(const Vec3&, const Vec3&, std::vector<RaycastHit>& hits, float,
                                 const QueryFilter&) const {
  hits.clear();
  return 0;
}
size_t PhysicsSystem::OverlapSphere(const Vec3&, float, std::vector<Collider*>& colliders, const QueryFilter&) const {
  colliders.clear();
  return 0;
}
bool PhysicsSystem::SphereCast(const Vec3&, float, const Vec3&, RaycastHit&, float, const QueryFilter&) const {
  return false;
}
bool PhysicsSystem::CapsuleCast(const Vec3&, const Vec3&, float, const Vec3&, RaycastHit&, float,
                                const QueryFilter&) const {
  return false;
}
size_t PhysicsSystem::CapsulePenetrations(const Vec3&, const Vec3&, float, std::vector<Penetration>& out,
                                          const QueryFilter&) const {
  out.clear();
  return 0;
}
void PhysicsSystem::SyncTransforms() {}
void PhysicsSystem::DebugLines(std::vector<DebugLine>&) const {}
size_t PhysicsSystem::ColliderCount() const { return 0; }
void PhysicsSystem::OnSceneLive(Scene&) {}
void PhysicsSystem::OnSceneUnloading(Scene&) {}
void PhysicsSystem::FixedStep(float) {}
void PhysicsSystem::Add(Collider&) {}
void PhysicsSystem::Remove(Collider&) {}
void PhysicsSystem::Add(Rigidbody&) {}
void PhysicsSystem::Remove(Rigidbody&) {}
void PhysicsSystem::Sync(Collider&) {}

}  // namespace trifront
