/*
 * Gives the physics world a triangle mesh, set directly or fetched by name when the collider is
 * enabled, and counts each replacement in a revision number.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/engine/Log.h"
#include "platform/physics/MeshTriangleSource.h"

namespace trifront {

TRIFRONT_REGISTER(MeshCollider, Collider) {
  type.Field("mesh", &MeshCollider::mesh);
  type.Field("vertices", &MeshCollider::vertices);
  type.Field("triangles", &MeshCollider::triangles);
}

void MeshCollider::SetTriangles(std::vector<Vec3> newVertices, std::vector<int> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  ++revision;
}

ShapeSpec MeshCollider::Shape() const {
  ShapeSpec s;
  s.kind = ShapeKind::Mesh;
  // The spec borrows this collider's own vectors, so it must not outlive the collider.
  s.vertices = &vertices;
  s.indices = &triangles;
  return s;
}

void MeshCollider::OnEnable() {
  if (mesh && vertices.empty()) {
    auto* source = GetEngine().GetService<MeshTriangleSource>();
    std::vector<Vec3> v;
    std::vector<int> t;
    if (!source) {
      Log::Error("MeshCollider on '{}': mesh '{}' cannot be read, no mesh source is installed", Object().Path(),
                 mesh.name);
    } else if (!source->Triangles(mesh.name, v, t)) {
      Log::Error("MeshCollider on '{}': there is no generated mesh '{}'", Object().Path(), mesh.name);
    } else {
      SetTriangles(std::move(v), std::move(t));
    }
  }
  // The base class is enabled last, so that fetched triangles are already in place. It is enabled
  // even when the lookup failed.
  Collider::OnEnable();
}

}  // namespace trifront
