// The joints of a world: Bullet constraints between rigid bodies, made when both bodies are
// in the world and taken out before either leaves it (Extract), so a constraint never holds a
// body Bullet no longer has.

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Joint.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/World.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace trifront::physics {

namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

float Degrees(float value, float low, float high) { return std::clamp(std::isfinite(value) ? value : 0.0f, low, high); }

// A frame at the anchor whose `along` axis (0 x, 2 z) points down the joint's axis.
btTransform Frame(const Joint& joint, int along) {
  const Transform& t = joint.Object().GetTransform();
  Vec3 axis = joint.axis;
  if (!(glm::length(axis) > 1e-6f) || !std::isfinite(axis.x + axis.y + axis.z)) axis = {1, 0, 0};
  axis = glm::normalize(axis);
  const Vec3 from = along == 0 ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  const Quat turn = glm::rotation(from, axis);
  return Pose(joint.anchor * t.LossyScale(), turn);
}

}  // namespace

void World::Add(Joint& joint) {
  joint.world = this;
  joints.push_back({&joint, nullptr, nullptr, nullptr});
}

void World::Remove(Joint& joint) {
  for (JointLink& link : joints) {
    if (link.joint == &joint) DropJoint(link);
  }
  std::erase_if(joints, [&](const JointLink& l) { return l.joint == &joint; });
  joint.world = nullptr;
  joint.active = false;
}

void World::DropJoint(JointLink& link) {
  if (link.constraint) dynamics->removeConstraint(link.constraint.get());
  link.constraint.reset();
  link.a = link.b = nullptr;
  link.joint->active = false;
}

void World::DropJoints(const btRigidBody* body) {
  for (JointLink& link : joints) {
    if (link.constraint && (link.a == body || link.b == body)) DropJoint(link);
  }
}

btRigidBody* World::RigidOf(const SceneObject& owner) const {
  const auto it = members.find(&owner);
  if (it == members.end()) return nullptr;
  for (const auto& b : it->second.bodies) {
    if (b->kind == Body::Kind::Rigid && b->added) return b->Rigid();
  }
  return nullptr;
}

std::unique_ptr<btTypedConstraint> World::MakeConstraint(Joint& joint, btRigidBody& a, btRigidBody* b) const {
  const bool hinge = dynamic_cast<const HingeJoint*>(&joint) != nullptr;
  const btTransform frameA = Frame(joint, hinge ? 2 : 0);
  // B's frame is where A's frame sits now, seen from B: the joint starts in the present pose.
  // Held to the world, B is Bullet's fixed body at the origin.
  btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();
  const btTransform frameB = other.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
  if (const auto* h = dynamic_cast<const HingeJoint*>(&joint)) {
    auto c = std::make_unique<btHingeConstraint>(a, other, frameA, frameB);
    if (h->useLimits) {
      const float low = Degrees(h->minAngle, -180, 180);
      const float high = Degrees(h->maxAngle, low, 180);
      c->setLimit(low * kRadians, high * kRadians);
    }
    return c;
  }
  if (const auto* ct = dynamic_cast<const ConeTwistJoint*>(&joint)) {
    auto c = std::make_unique<btConeTwistConstraint>(a, other, frameA, frameB);
    c->setLimit(Degrees(ct->swingSpan1, 0, 180) * kRadians, Degrees(ct->swingSpan2, 0, 180) * kRadians,
                Degrees(ct->twistSpan, 0, 180) * kRadians);
    return c;
  }
  return nullptr;
}

void World::SyncJoints() {
  for (JointLink& link : joints) {
    Joint& joint = *link.joint;
    btRigidBody* a = RigidOf(joint.Object());
    // A connected body that was given and is gone breaks the joint; none holds it to the world.
    const bool connected = static_cast<bool>(joint.connectedBody.Id());
    Rigidbody* other = joint.connectedBody.Get();
    btRigidBody* b = other ? RigidOf(other->Object()) : nullptr;
    if (link.constraint && link.a == a && link.b == b) continue;
    DropJoint(link);
    if (!a || (connected && !b) || a == b) continue;
    link.constraint = MakeConstraint(joint, *a, b);
    if (!link.constraint) continue;
    link.a = a;
    link.b = b;
    dynamics->addConstraint(link.constraint.get(), !joint.enableCollision);
    a->activate(true);
    if (b) b->activate(true);
    joint.active = true;
  }
}

}  // namespace trifront::physics
