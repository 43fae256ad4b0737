#pragma once
// Where mesh colliders get the triangles of a generated mesh named in content. The layer that
// generates meshes provides it with engine.SetService<MeshTriangleSource>(...).

#include "platform/engine/Math.h"

#include <string_view>
#include <vector>

namespace trifront {

class MeshTriangleSource {
 public:
  virtual ~MeshTriangleSource() = default;
  // Fills the mesh's local vertices and three indices per triangle; false for an unknown name.
  virtual bool Triangles(std::string_view meshName, std::vector<Vec3>& vertices, std::vector<int>& indices) = 0;
};

}  // namespace trifront
