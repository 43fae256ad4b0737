#include "platform/nav/WalkableColliders.h"

#include "platform/engine/Scene.h"
#include "platform/nav/NavGeometry.h"
#include "platform/physics/Collider.h"

#include <vector>

namespace trifront {

void AddWalkableColliders(Scene& scene, NavGeometry& out) {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  for (const auto& root : scene.Roots()) {
    for (const Collider* c : root->GetComponentsInChildren<Collider>()) {
      if (!c->walkable || c->isTrigger || !c->Enabled() || !c->IsStatic()) continue;
      vertices.clear();
      indices.clear();
      c->AppendWorldTriangles(vertices, indices);
      out.AddTriangles(vertices, indices);
      // A box is closed, so its inside is known to be solid; other shapes go in as surfaces.
      const PlacedShape placed = c->Placed();
      if (!vertices.empty() && placed.shape.kind == ShapeKind::Box) {
        out.AddSolid({placed.position, placed.shape.halfExtents, placed.rotation});
      }
    }
  }
}

}  // namespace trifront
