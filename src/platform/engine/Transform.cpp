/*
 * Keeps a transform's world matrix and rotation as a cache over its local values. Local setters
 * store the value and mark the subtree stale; the next world read rebuilds the cache, refreshing
 * stale ancestors first through the parent's LocalToWorld. World setters convert their value into
 * the parent's space and end in the local setters, so staleness is handled there alone.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace trifront {

Transform* Transform::Parent() const {
  SceneObject* p = owner.Parent();
  return p ? &p->GetTransform() : nullptr;
}

void Transform::MarkStale() const {
  // A stale transform's whole subtree is already stale: a clean child needs a clean parent.
  if (stale) return;
  stale = true;
  for (const auto& child : owner.Children()) child->GetTransform().MarkStale();
}

const Mat4& Transform::LocalToWorld() const {
  if (stale) {
    Mat4 local = glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1), localScale);
    if (const Transform* p = Parent()) {
      world = p->LocalToWorld() * local;
      worldRotation = p->Rotation() * localRotation;
    } else {
      world = local;
      worldRotation = localRotation;
    }
    stale = false;
  }
  return world;
}

Mat4 Transform::WorldToLocal() const {
  const Mat4& m = LocalToWorld();
  const Vec3 scale = LossyScale();
  const Vec3 divisor = math::InvertibleScale(scale);
  if (divisor == scale) return glm::inverse(m);
  // Flat along some axis: the matrix has no inverse, so undo position, rotation and the scale
  // that is there.
  return glm::scale(Mat4(1), 1.0f / divisor) * glm::mat4_cast(glm::inverse(worldRotation)) *
         glm::translate(Mat4(1), -Vec3(m[3]));
}

Quat Transform::Rotation() const {
  LocalToWorld();
  return worldRotation;
}

Vec3 Transform::LossyScale() const {
  const Mat4& m = LocalToWorld();
  // Column lengths lose the sign: a root with scale -2 along an axis reads as 2 here.
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition = p;
  MarkStale();
}

void Transform::SetLocalRotation(const Quat& q) {
  // mat4_cast expects a unit quaternion, and the product of many small turns drifts away from unit
  // length.
  localRotation = glm::normalize(q);
  MarkStale();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale = s;
  MarkStale();
}

void Transform::SetPosition(const Vec3& p) {
  if (const Transform* parent = Parent()) {
    SetLocalPosition(Vec3(parent->WorldToLocal() * Vec4(p, 1)));
  } else {
    SetLocalPosition(p);
  }
}

void Transform::SetRotation(const Quat& q) {
  if (const Transform* parent = Parent()) {
    // World is parent times local, so local is inverse(parent) times world: under a parent turned
    // 90 degrees about an axis, a world turn of 120 about it is stored as 30.
    SetLocalRotation(glm::inverse(parent->Rotation()) * q);
  } else {
    SetLocalRotation(q);
  }
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetRotation(q);
  SetPosition(p);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 dir = target - Position();
  // This close to the target there is no usable direction, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(math::LookRotation(dir, up));
}

void Transform::Translate(const Vec3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat r = math::FromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation * r);
  } else {
    SetRotation(r * Rotation());
  }
}

}  // namespace trifront
