/*
 * Carries a collider's local shape into the world and ties its place there to being enabled.
 * Placed scales the Shape of the derived class by the object's transform, and AppendWorldTriangles
 * triangulates that result. OnEnable and OnDisable add the collider to the PhysicsSystem and
 * remove it, if the engine has one.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeGeometry.h"
#include "platform/physics/bullet/World.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(Collider, Component) {
  type.Field("isTrigger", &Collider::isTrigger);
  type.Field("walkable", &Collider::walkable);
  type.Field("center", &Collider::center);
}

PlacedShape Collider::Placed() const {
  const Transform& t = GetTransform();
  PlacedShape p;
  p.shape = Shape();
  p.position = t.TransformPoint(center);
  p.rotation = t.Rotation();
  const Vec3 s = t.LossyScale();
  ShapeSpec& shape = p.shape;
  switch (shape.kind) {
    case ShapeKind::Box:
      shape.halfExtents *= s;
      break;
    case ShapeKind::Sphere:
      shape.radius *= std::max({s.x, s.y, s.z});
      break;
    case ShapeKind::Capsule: {
      const int along = static_cast<int>(shape.axis);
      float across = 0;
      // The larger of the two scales off the axis: scale (2, 3, 1) on a Y capsule gives across =
      // 2, so the radius doubles and the height triples.
      for (int i = 0; i < 3; ++i) {
        if (i != along) across = std::max(across, s[i]);
      }
      shape.radius *= across;
      shape.height *= s[along];
      break;
    }
    case ShapeKind::Mesh:
      shape.meshScale = s;
      break;
  }
  return p;
}

void Collider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  PlacedShape p = Placed();
  std::string problem;
  // Sanitize gets the local copy p, so the collider's own fields stay as they are; when a check
  // fails nothing is appended.
  if (!geometry::IsFinite(p.position) || !geometry::IsFinite(p.rotation) || !geometry::Sanitize(p.shape, problem)) return;
  geometry::AppendTriangles(p, vertices, indices);
}

Rigidbody* Collider::AttachedRigidbody() const {
  Rigidbody* rb = Object().GetComponent<Rigidbody>();
  return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

bool Collider::IsStatic() const {
  const Rigidbody* rb = AttachedRigidbody();
  // A disabled Rigidbody counts as none here, because AttachedRigidbody returns null for it.
  return !rb || rb->isKinematic;
}

bool Collider::InWorld() const { return body && body->added; }

const std::string& Collider::Tag() const { return Object().Tag(); }
int Collider::Layer() const { return Object().Layer(); }

void Collider::OnEnable() {
  if (auto* physics = GetEngine().GetSystem<PhysicsSystem>()) physics->Add(*this);
}

void Collider::OnDisable() {
  if (auto* physics = GetEngine().GetSystem<PhysicsSystem>()) physics->Remove(*this);
}

}  // namespace trifront
