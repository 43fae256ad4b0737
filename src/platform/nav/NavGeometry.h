#pragma once
// The input of a navigation mesh build: triangles in world space, metres. The scene's
// walkable static colliders are gathered into one when a scene goes live; tests and
// benchmarks fill one directly.

#include "platform/engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trifront {

// A closed box whose inside no walker can stand in; centre and half extents in metres.
struct NavSolid {
  Vec3 center;
  Vec3 halfExtents;
  Quat rotation{1, 0, 0, 0};

  // True when `point` lies inside, at least `margin` metres from every face.
  bool Contains(const Vec3& point, float margin = 0) const;
};

class NavGeometry {
 public:
  // Appends a mesh; `indices` holds three entries per triangle into `vertices`. Triangles
  // with an index out of range or a vertex that is not finite are dropped and counted.
  void AddTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices);
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  // A solid box: centre and half extents in metres, turned by `rotation`. Its surfaces go in
  // as triangles and its inside as a solid, so that no floor it stands on stays walkable.
  void AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quat(1, 0, 0, 0));
  // A closed solid whose surfaces were added as triangles; ignored unless its size is finite.
  void AddSolid(const NavSolid& solid);
  // A place a walker starts from. When any are given, the mesh keeps only the surface a
  // walker can walk to from one of them (starts not near the surface are ignored).
  void AddStart(const Vec3& position);
  // A flat rectangle facing up, centred on `center`, `sizeX` by `sizeZ` metres.
  void AddFloor(const Vec3& center, float sizeX, float sizeZ);

  const std::vector<Vec3>& Vertices() const { return vertices; }
  const std::vector<int>& Indices() const { return indices; }
  const std::vector<NavSolid>& Solids() const { return solids; }
  const std::vector<Vec3>& Starts() const { return starts; }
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
  std::vector<NavSolid> solids;
  std::vector<Vec3> starts;
  size_t dropped = 0;
};

}  // namespace trifront
