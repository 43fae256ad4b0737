/*
 * Builds one Bullet shape per description, at the size given, and leaves placing it to the caller.
 * A mesh shape only points into its triangle data, so both travel together in BuiltShape and the
 * data must live as long as the shape. The smallest half extent is reported separately, for limits
 * on motion per step.
 */
#include "platform/physics/bullet/ShapeFactory.h"

#include "platform/physics/ShapeGeometry.h"
#include "platform/physics/bullet/Convert.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>

namespace trifront::physics {

namespace {
// Bullet's default margin, smaller on small boxes, whose margin must stay inside them.
constexpr float kBoxMargin = 0.04f;
// Triangle meshes grow by their margin; keep it small so that things rest on the surface.
constexpr float kMeshMargin = 0.005f;
}  // namespace

BuiltShape BuildShape(const ShapeSpec& spec) {
  BuiltShape out;
  switch (spec.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(spec.halfExtents));
      const float smallest = std::min({spec.halfExtents.x, spec.halfExtents.y, spec.halfExtents.z});
      // A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 up it is 0.04.
      box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
      out.shape = std::move(box);
      break;
    }
    case ShapeKind::Sphere:
      out.shape = std::make_unique<btSphereShape>(spec.radius);
      break;
    case ShapeKind::Capsule: {
      // Bullet wants the length between the cap centres: height 2 with radius 0.5 gives 1.
      const float cylinder = std::max(0.0f, spec.height - 2 * spec.radius);
      switch (spec.axis) {
        case CapsuleAxis::X: out.shape = std::make_unique<btCapsuleShapeX>(spec.radius, cylinder); break;
        case CapsuleAxis::Y: out.shape = std::make_unique<btCapsuleShape>(spec.radius, cylinder); break;
        case CapsuleAxis::Z: out.shape = std::make_unique<btCapsuleShapeZ>(spec.radius, cylinder); break;
      }
      break;
    }
    case ShapeKind::Mesh: {
      out.mesh = std::make_unique<btTriangleMesh>();
      const auto& v = *spec.vertices;
      const auto& idx = *spec.indices;
      // A trailing group of fewer than three indices is skipped.
      for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (!geometry::UsableTriangle(v, idx, t)) continue;
        const auto at = [&](size_t k) { return ToBt(v[static_cast<size_t>(idx[t + k])] * spec.meshScale); };
        out.mesh->addTriangle(at(0), at(1), at(2), true);
      }
      // Comes last, because the constructor builds its tree from the triangles already added.
      auto shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
      shape->setMargin(kMeshMargin);
      out.shape = std::move(shape);
      break;
    }
  }
  return out;
}

float SmallestHalfExtent(const ShapeSpec& spec) {
  switch (spec.kind) {
    case ShapeKind::Box: return std::min({spec.halfExtents.x, spec.halfExtents.y, spec.halfExtents.z});
    case ShapeKind::Sphere:
    // Height is at least twice the radius, so the radius is the smallest half extent.
    case ShapeKind::Capsule: return spec.radius;
    // A bare surface has no thickness to count on, hence 0.
    case ShapeKind::Mesh: break;
  }
  return 0;
}

}  // namespace trifront::physics
