#pragma once
// A joint holds its object's Rigidbody to connectedBody's (or to its place in the world when
// none is given), for ragdolls and hinged props: HingeJoint and ConeTwistJoint. Both bodies
// must be on objects of one scene; a connected body that is destroyed breaks the joint. The joint is made in the pose the bodies have when it
// starts, and made again (in the pose of that moment) when either body is rebuilt. It works
// while it is enabled and both bodies are; a body that turns kinematic drags the other.
//
// anchor and axis are in the joint object's own space: anchor in metres from its origin.

#include "platform/engine/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace trifront {

namespace physics {
class World;
}

class Joint : public Component {
  TRIFRONT_COMPONENT(Joint)
 public:
  Handle<Rigidbody> connectedBody;
  Vec3 anchor{0, 0, 0};  // metres, in this object's space
  Vec3 axis{1, 0, 0};    // in this object's space: the hinge's axis, the cone's twist axis
  bool enableCollision = false;  // whether the two bodies still collide with each other

  // Whether Bullet holds it now (both bodies are in the world).
  bool IsActive() const { return active; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Joint() = default;  // only its kinds are made

 private:
  friend class PhysicsSystem;
  friend class physics::World;
  physics::World* world = nullptr;
  bool active = false;
};

// Turns about `axis` only, between minAngle and maxAngle (degrees, 0 the pose it started in)
// when useLimits is set: knees, elbows, doors.
class HingeJoint : public Joint {
  TRIFRONT_COMPONENT(HingeJoint)
 public:
  bool useLimits = true;
  float minAngle = -90;  // degrees [-180, maxAngle]
  float maxAngle = 90;   // degrees [minAngle, 180]
};

// Swings within a cone around `axis` and twists about it: shoulders, hips, the neck. The
// spans are each way from the pose it started in.
class ConeTwistJoint : public Joint {
  TRIFRONT_COMPONENT(ConeTwistJoint)
 public:
  float swingSpan1 = 45;  // degrees [0, 180]: swing toward the frame's y axis
  float swingSpan2 = 45;  // degrees [0, 180]: swing toward the frame's z axis
  float twistSpan = 30;   // degrees [0, 180]
};

}  // namespace trifront
