/*
 * Collects forces and velocity changes for the next step, and joins or leaves the physics system
 * as the component is enabled and disabled. While the body moves its object, it also holds a claim
 * on the object's transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/TransformWriters.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/ShapeGeometry.h"

namespace trifront {

TRIFRONT_REGISTER(Rigidbody, Component) {
  type.Field("mass", &Rigidbody::mass);
  type.Field("drag", &Rigidbody::drag);
  type.Field("angularDrag", &Rigidbody::angularDrag);
  type.Field("useGravity", &Rigidbody::useGravity);
  type.Field("isKinematic", &Rigidbody::isKinematic);
  type.Field("freezeRotation", &Rigidbody::freezeRotation);
  type.Field("velocity", &Rigidbody::velocity);
  type.Field("angularVelocity", &Rigidbody::angularVelocity);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!geometry::IsFinite(force)) {
    Log::Error("Rigidbody on '{}': AddForce with a non-finite force is ignored", Object().Path());
    return;
  }
  // A mass of zero or less counts as 1 kg here, which keeps the division below defined.
  const float m = mass > 0 ? mass : 1.0f;
  // Two modes wait in pendingForce, two change velocity at once. With mass 2, an acceleration of 3
  // adds 6 newtons and an impulse of 3 adds 1.5 m/s.
  switch (mode) {
    case ForceMode::Force: pendingForce += force; break;
    case ForceMode::Acceleration: pendingForce += force * m; break;
    case ForceMode::Impulse: velocity += force / m; break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
}

void Rigidbody::OnEnable() {
  if (auto* physics = GetEngine().GetSystem<PhysicsSystem>()) physics->Add(*this);
}

void Rigidbody::OnDisable() {
  MovesItsObject(false);
  if (auto* physics = GetEngine().GetSystem<PhysicsSystem>()) physics->Remove(*this);
}

void Rigidbody::MovesItsObject(bool on) {
  // Repeated calls with the same value stop here, so claims and releases stay paired.
  if (on == claiming) return;
  claiming = on;
  if (on) {
    TransformWriters::Claim(Object(), *this, "moves it (a dynamic body)");
  } else {
    TransformWriters::Release(Object(), *this);
  }
}

}  // namespace trifront
