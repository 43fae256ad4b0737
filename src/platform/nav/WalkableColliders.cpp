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
    }
  }
}

}  // namespace trifront
