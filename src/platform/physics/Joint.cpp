/*
 * Registers the fields of the joint base and its two kinds, and keeps a joint with the
 * PhysicsSystem while it is enabled. The kinds add only settings and inherit OnEnable and
 * OnDisable from Joint.
 */
#include "platform/physics/Joint.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace trifront {

TRIFRONT_REGISTER(Joint, Component) {
  type.Field("connectedBody", &Joint::connectedBody);
  type.Field("anchor", &Joint::anchor);
  type.Field("axis", &Joint::axis);
  type.Field("enableCollision", &Joint::enableCollision);
}

TRIFRONT_REGISTER(HingeJoint, Joint) {
  type.Field("useLimits", &HingeJoint::useLimits);
  type.Field("minAngle", &HingeJoint::minAngle);
  type.Field("maxAngle", &HingeJoint::maxAngle);
}

TRIFRONT_REGISTER(ConeTwistJoint, Joint) {
  type.Field("swingSpan1", &ConeTwistJoint::swingSpan1);
  type.Field("swingSpan2", &ConeTwistJoint::swingSpan2);
  type.Field("twistSpan", &ConeTwistJoint::twistSpan);
}

// Without a PhysicsSystem in the engine this does nothing, and OnDisable likewise.
void Joint::OnEnable() {
  if (auto* physics = GetEngine().GetSystem<PhysicsSystem>()) physics->Add(*this);
}

void Joint::OnDisable() {
  if (auto* physics = GetEngine().GetSystem<PhysicsSystem>()) physics->Remove(*this);
}

}  // namespace trifront
