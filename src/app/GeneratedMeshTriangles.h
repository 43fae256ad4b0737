#pragma once
// Mesh colliders over the generated meshes: the physics layer's MeshTriangleSource read from
// the render layer's MeshLibrary. Both stay unaware of each other; the library is plain CPU
// data, so this serves headless runs too.

#include "platform/physics/MeshTriangleSource.h"

namespace trifront {

class GeneratedMeshTriangles final : public MeshTriangleSource {
 public:
  // The mesh's vertex positions (its local space, metres) and its triangles.
  bool Triangles(std::string_view meshName, std::vector<Vec3>& vertices, std::vector<int>& indices) override;
};

}  // namespace trifront
