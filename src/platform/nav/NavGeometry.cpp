/*
 * Collects the triangles, closed solids and start points that a mesh build reads. Boxes, floors
 * and single triangles go through AddTriangles, the one place that checks indices and coordinates
 * and counts what it drops. AddBox registers its inside as a solid only if its faces all got
 * through. Bounds and Hash work on the stored arrays, and Hash depends on the order in which
 * things were added.
 */
#include "platform/nav/NavGeometry.h"

#include "platform/engine/ContentHash.h"

#include <array>
#include <cmath>

namespace trifront {

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool NavSolid::Contains(const Vec3& point, float margin) const {
  // Turning the point into the box's own axes leaves one comparison per axis. With a half extent
  // of 1 and a margin of 0.2, local x must lie strictly between -0.8 and 0.8.
  const Vec3 local = glm::inverse(rotation) * (point - center);
  return std::abs(local.x) < halfExtents.x - margin && std::abs(local.y) < halfExtents.y - margin &&
         std::abs(local.z) < halfExtents.z - margin;
}

void NavGeometry::AddTriangles(const std::vector<Vec3>& meshVertices, const std::vector<int>& meshIndices) {
  // Taken before the insert, to shift the mesh's indices: with 4 vertices stored, its index 2
  // becomes 6.
  const int base = static_cast<int>(vertices.size());
  const int count = static_cast<int>(meshVertices.size());
  // Vertices of dropped triangles go in too; skipping them would shift the indices of the rest.
  vertices.insert(vertices.end(), meshVertices.begin(), meshVertices.end());
  for (size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
    const int a = meshIndices[i], b = meshIndices[i + 1], c = meshIndices[i + 2];
    const bool inRange = a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count;
    if (!inRange || !Finite(meshVertices[size_t(a)]) || !Finite(meshVertices[size_t(b)]) ||
        !Finite(meshVertices[size_t(c)])) {
      ++dropped;
      continue;
    }
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
  // One or two leftover indices count as one dropped triangle: 7 indices make two triangles and
  // one drop.
  if (meshIndices.size() % 3 != 0) ++dropped;
}

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  AddTriangles({a, b, c}, {0, 1, 2});
}

void NavGeometry::AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  std::vector<Vec3> corners;
  corners.reserve(8);
  for (int i = 0; i < 8; ++i) {
    // The bits of `i` choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z. The
    // face table below relies on this numbering.
    const Vec3 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                     (i & 4) ? halfExtents.z : -halfExtents.z);
    corners.push_back(center + rotation * local);
  }
  // Counter-clockwise seen from outside, so that Recast reads the top as facing up.
  static const std::vector<int> faces = {
      2, 6, 7, 2, 7, 3,  // +y
      0, 1, 5, 0, 5, 4,  // -y
      1, 3, 7, 1, 7, 5,  // +x
      0, 4, 6, 0, 6, 2,  // -x
      4, 5, 7, 4, 7, 6,  // +z
      0, 2, 3, 0, 3, 1,  // -z
  };
  const size_t before = indices.size();
  AddTriangles(corners, faces);
  // A box with a dropped face is not closed, so its inside is not known.
  if (indices.size() == before + faces.size()) AddSolid({center, halfExtents, rotation});
}

void NavGeometry::AddSolid(const NavSolid& solid) {
  // A NaN or infinity in any rotation component makes the length non-finite, so one test covers
  // all four.
  if (Finite(solid.center) && Finite(solid.halfExtents) && std::isfinite(glm::length(solid.rotation))) {
    solids.push_back(solid);
  }
}

void NavGeometry::AddStart(const Vec3& position) {
  if (Finite(position)) starts.push_back(position);
}

void NavGeometry::AddFloor(const Vec3& center, float sizeX, float sizeZ) {
  const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
  // This winding makes the normals point to +y; swapping two indices of a triangle would turn it
  // face down.
  AddTriangles({center + Vec3(-hx, 0, -hz), center + Vec3(hx, 0, -hz), center + Vec3(hx, 0, hz),
                center + Vec3(-hx, 0, hz)},
               {0, 2, 1, 0, 3, 2});
}

void NavGeometry::Bounds(Vec3& min, Vec3& max) const {
  if (indices.empty()) {
    min = max = Vec3(0);
    return;
  }
  min = max = vertices[size_t(indices[0])];
  // Goes through the indices because `vertices` may hold unused or non-finite entries.
  for (int i : indices) {
    min = glm::min(min, vertices[size_t(i)]);
    max = glm::max(max, vertices[size_t(i)]);
  }
}

uint64_t NavGeometry::Hash() const {
  ContentHash hash;
  // Each array is preceded by its count, so data moving from one array to the next changes the
  // hashed bytes.
  hash.AddValue(vertices.size()).Add(vertices.data(), vertices.size() * sizeof(Vec3));
  hash.AddValue(indices.size()).Add(indices.data(), indices.size() * sizeof(int));
  hash.AddValue(solids.size()).Add(solids.data(), solids.size() * sizeof(NavSolid));
  hash.AddValue(starts.size()).Add(starts.data(), starts.size() * sizeof(Vec3));
  return hash.Value();
}

}  // namespace trifront
