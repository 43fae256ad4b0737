#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are
// derived and cached; a change marks the object and everything below it stale.

#include "platform/engine/Math.h"

namespace trifront {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner; }
  Transform* Parent() const;

  // Local values, relative to the parent.
  const Vec3& LocalPosition() const { return localPosition; }
  const Quat& LocalRotation() const { return localRotation; }
  const Vec3& LocalScale() const { return localScale; }
  Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation); }  // degrees
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::FromEuler(degrees)); }

  // World values.
  Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
  Quat Rotation() const;
  Vec3 LossyScale() const;
  Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }  // degrees
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 Forward() const { return Rotation() * math::kForward; }
  Vec3 Right() const { return Rotation() * math::kRight; }
  Vec3 Up() const { return Rotation() * math::kUp; }

  // Turns the forward axis toward a world point.
  void LookAt(const Vec3& target, const Vec3& up = math::kUp);
  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);

  Vec3 TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1)); }
  Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1)); }
  // Directions are rotated only; vectors are rotated and scaled.
  Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const { return Vec3(LocalToWorld() * Vec4(v, 0)); }

  const Mat4& LocalToWorld() const;
  // Along an axis scaled to nothing, points keep their distance from the origin unscaled.
  Mat4 WorldToLocal() const;

  // Called by the hierarchy when the parent changes.
  void MarkStale() const;

 private:
  SceneObject& owner;
  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};
  mutable Mat4 world{1};
  mutable Quat worldRotation{1, 0, 0, 0};
  mutable bool stale = true;
};

}  // namespace trifront
