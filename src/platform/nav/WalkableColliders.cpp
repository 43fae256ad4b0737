#include "platform/nav/WalkableColliders.h"

#include "platform/engine/Scene.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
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
    // Where the scene's walkers stand, inactive ones too (waves and later levels): surface
    // none of them can walk to stays out of the mesh.
    for (const NavMeshAgent* a : root->GetComponentsInChildren<NavMeshAgent>(true)) {
      out.AddStart(a->Object().GetTransform().Position());
    }
    for (const CharacterController* c : root->GetComponentsInChildren<CharacterController>(true)) {
      out.AddStart(c->Object().GetTransform().Position());
    }
  }
}

}  // namespace trifront
