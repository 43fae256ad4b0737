#pragma once
// A static triangle mesh: level geometry, ramps, terrain. Triangles come from `vertices` and
// `triangles`, or from the generated mesh named by `mesh` (through MeshTriangleSource) when
// the collider is enabled and has no vertices of its own. A mesh collider does not move with
// a non-kinematic Rigidbody; such a body leaves it out with an error.

#include "platform/engine/Registry.h"
#include "platform/physics/Collider.h"

namespace trifront {

class MeshCollider : public Collider {
  TRIFRONT_COMPONENT(MeshCollider)
 public:
  MeshRef mesh;
  std::vector<Vec3> vertices;  // local space, metres
  std::vector<int> triangles;  // three indices into `vertices` per triangle

  // Replaces the triangles; picked up at the next fixed step.
  void SetTriangles(std::vector<Vec3> newVertices, std::vector<int> newTriangles);
  int ShapeRevision() const override { return revision; }

  ShapeSpec Shape() const override;
  void OnEnable() override;

 private:
  int revision = 0;
};

}  // namespace trifront
