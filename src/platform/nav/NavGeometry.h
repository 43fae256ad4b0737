#pragma once
// The input of a navigation mesh build: triangles in world space, metres. The scene's
// walkable static colliders are gathered into one when a scene goes live; tests and
// benchmarks fill one directly.

#include "platform/engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trifront {

class NavGeometry {
 public:
  // Appends a mesh; `indices` holds three entries per triangle into `vertices`. Triangles
  // with an index out of range or a vertex that is not finite are dropped and counted.
  void AddTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices);
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  // A solid box: centre and half extents in metres, turned by `rotation`.
  void AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quat(1, 0, 0, 0));
  // A flat rectangle facing up, centred on `center`, `sizeX` by `sizeZ` metres.
  void AddFloor(const Vec3& center, float sizeX, float sizeZ);

  const std::vector<Vec3>& Vertices() const { return vertices; }
  const std::vector<int>& Indices() const { return indices; }
  size_t TriangleCount() const { return indices.size() / 3; }
  bool Empty() const { return indices.empty(); }
  size_t DroppedTriangles() const { return dropped; }

  // Axis-aligned bounds of every vertex; both zero when empty.
  void Bounds(Vec3& min, Vec3& max) const;
  // Changes whenever a vertex or a triangle changes; part of the cache key.
  uint64_t Hash() const;

 private:
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  size_t dropped = 0;
};

}  // namespace trifront
