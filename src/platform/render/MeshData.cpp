/*
 * Measures a mesh in two passes: the first finds the axis-aligned box, the second the sphere
 * around its centre, reaching to the farthest vertex.
 */
#include "platform/render/MeshData.h"

#include <algorithm>

namespace trifront::render {

MeshBounds MeshData::Bounds() const {
  MeshBounds b;
  if (vertices.empty()) return b;
  b.min = b.max = vertices.front().position;
  for (const auto& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  b.center = (b.min + b.max) * 0.5f;
  for (const auto& v : vertices) b.radius = std::max(b.radius, glm::length(v.position - b.center));
  return b;
}

}  // namespace trifront::render
