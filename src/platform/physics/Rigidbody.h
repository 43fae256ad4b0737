#pragma once
// A rigid body: Bullet moves its object. Its shape is the solid (non-trigger) colliders on its
// own object, joined; trigger colliders on the object follow the object instead. A body
// without a solid collider still falls but meets nothing.
//
// Fields may be changed at run time; every change is taken at the next fixed step. `velocity`
// reads the body's velocity after the last step; writing it (or AddForce) changes the body's.
// A kinematic body follows its object's transform and pushes dynamic bodies it meets. A
// dynamic one claims its object's transform (TransformWriters): animating it too is an error.

#include "platform/engine/Registry.h"
#include "platform/engine/Math.h"

namespace trifront {

namespace physics {
struct Body;
class World;
}

enum class ForceMode {
  Force,           // newtons, over the next fixed step
  Acceleration,    // metres per second squared, over the next fixed step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody : public Component {
  TRIFRONT_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;          // kilograms [> 0]
  float drag = 0.0f;          // fraction of linear speed lost per second [0, 1]
  float angularDrag = 0.05f;  // fraction of angular speed lost per second [0, 1]
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;  // collisions do not turn it
  Vec3 velocity{0, 0, 0};         // metres per second, world space
  Vec3 angularVelocity{0, 0, 0};  // radians per second, world space

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // Force accumulated for the next fixed step, newtons.
  const Vec3& PendingForce() const { return pendingForce; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class physics::World;
  friend struct physics::Body;
  // A dynamic body writes its object's transform; a kinematic one reads it. Told at each
  // fixed step, as the fields are taken, so a body made kinematic just after it was added
  // never claims.
  void MovesItsObject(bool on);
  bool claiming = false;
  physics::Body* body = nullptr;
  Vec3 pendingForce{0, 0, 0};
};

}  // namespace trifront
