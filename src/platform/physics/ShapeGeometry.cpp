/*
 * Checks collider shapes and turns them into world-space triangles or debug lines. Sanitize comes
 * first: it repairs or refuses a shape, and the drawing code relies on the sizes it leaves. The
 * append functions add to the caller's vectors without clearing them, so several shapes can share
 * one list. Box and mesh outlines are drawn from the output of AppendTriangles, while round shapes
 * get circles and arcs of their own.
 */
#include "platform/physics/ShapeGeometry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace trifront::geometry {

namespace {

constexpr int kSegments = 12;  // around a round shape
constexpr int kRings = 6;      // pole to pole; even, so that a ring lies on the equator
constexpr float kPi = 3.14159265358979f;

bool Finite(float f) { return std::isfinite(f); }

// Raises a size to the minimum; notes the problem.
float AtLeastMinimum(float value, const char* what, std::string& problem) {
  if (value > kMinShapeExtent) return value;
  // Only the first problem is kept, so a box with two bad sides names just one, though both are
  // raised.
  if (problem.empty()) problem = fmt::format("{} {} is not above zero, using {} m", what, value, kMinShapeExtent);
  return kMinShapeExtent;
}

// Rotation taking +Y to the capsule's axis.
Quat AxisFrame(CapsuleAxis axis) {
  // By the right-hand rule, -90 degrees about Z takes +Y to +X, and +90 degrees about X takes +Y
  // to +Z.
  switch (axis) {
    case CapsuleAxis::X: return glm::angleAxis(-kPi / 2, Vec3(0, 0, 1));
    case CapsuleAxis::Z: return glm::angleAxis(kPi / 2, Vec3(1, 0, 0));
    case CapsuleAxis::Y: break;
  }
  return Quat(1, 0, 0, 0);
}

// A sphere, or a capsule when halfCylinder > 0: rings of latitude from the top pole to the
// bottom one, the upper half lifted and the lower half lowered by halfCylinder along +Y.
void AppendRound(const Vec3& centre, const Quat& rotation, float radius, float halfCylinder,
                 std::vector<Vec3>& vertices, std::vector<int>& indices) {
  // New indices start after the vertices already in the list, so shapes appended earlier stay
  // intact.
  const int base = static_cast<int>(vertices.size());
  std::vector<float> ringLatitudes;
  for (int r = 0; r <= kRings; ++r) {
    ringLatitudes.push_back(kPi / 2 - kPi * static_cast<float>(r) / kRings);
    // A capsule gets the equator twice, and the band between the two copies is the side of the
    // cylinder. That makes 8 rings with 96 vertices, against 7 rings with 84 for a sphere.
    if (r == kRings / 2 && halfCylinder > 0) ringLatitudes.push_back(ringLatitudes.back());
  }
  const int rings = static_cast<int>(ringLatitudes.size());
  for (int r = 0; r < rings; ++r) {
    const float lat = ringLatitudes[static_cast<size_t>(r)];
    const float lift = r <= kRings / 2 ? halfCylinder : -halfCylinder;  // the equator's copy goes down
    for (int s = 0; s < kSegments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / kSegments;
      const Vec3 local(radius * std::cos(lat) * std::cos(lon), radius * std::sin(lat) + lift,
                       radius * std::cos(lat) * std::sin(lon));
      vertices.push_back(centre + rotation * local);
    }
  }
  // Each band between two rings has 12 quads of two triangles. A sphere has 6 bands, so 144
  // triangles less the 12 skipped at each pole leaves 120.
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const int a = base + r * kSegments + s;
      // The modulo closes the ring: after segment 11 comes segment 0.
      const int b = base + r * kSegments + (s + 1) % kSegments;
      const int c = a + kSegments;
      const int d = b + kSegments;
      // Pole rings collapse to a point; skip the triangles that would have no area.
      if (r != 0) indices.insert(indices.end(), {a, b, c});
      if (r + 2 != rings) indices.insert(indices.end(), {b, d, c});
    }
  }
}

void AppendCircle(const Vec3& centre, const Vec3& u, const Vec3& v, float radius, float fromAngle, float toAngle,
                  const Color& color, std::vector<DebugLine>& lines) {
  // A full circle gets 24 steps and a half circle 12; the minimum of 2 keeps a short arc from
  // having no lines.
  const int steps = std::max(2, static_cast<int>(kSegments * 2 * (toAngle - fromAngle) / (2 * kPi)));
  Vec3 prev = centre + radius * (std::cos(fromAngle) * u + std::sin(fromAngle) * v);
  for (int i = 1; i <= steps; ++i) {
    // Each angle is worked out from the step number and not by adding up, so rounding errors do
    // not pile up along the arc.
    const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / steps;
    const Vec3 next = centre + radius * (std::cos(a) * u + std::sin(a) * v);
    lines.push_back({prev, next, color});
    prev = next;
  }
}

}  // namespace

bool IsFinite(const Vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool IsFinite(const Quat& q) { return Finite(q.w) && Finite(q.x) && Finite(q.y) && Finite(q.z); }

bool UsableTriangle(const std::vector<Vec3>& vertices, const std::vector<int>& indices, size_t first) {
  // Adds to `first` instead of subtracting from size(), which is unsigned and would wrap round for
  // a very short list.
  if (first + 2 >= indices.size()) return false;
  for (size_t k = first; k < first + 3; ++k) {
    const int i = indices[k];
    // The range tests come before the vertex is read, since || stops at the first one that is
    // true.
    if (i < 0 || static_cast<size_t>(i) >= vertices.size() || !IsFinite(vertices[static_cast<size_t>(i)])) return false;
  }
  return true;
}

// True means the shape can be used, and `problem` may then still hold a warning about what was
// raised or left out. False means the shape has to be skipped.
bool Sanitize(ShapeSpec& shape, std::string& problem) {
  problem.clear();
  switch (shape.kind) {
    case ShapeKind::Box:
      if (!IsFinite(shape.halfExtents)) {
        problem = "box size is not a finite number";
        return false;
      }
      shape.halfExtents.x = AtLeastMinimum(shape.halfExtents.x, "box half size x", problem);
      shape.halfExtents.y = AtLeastMinimum(shape.halfExtents.y, "box half size y", problem);
      shape.halfExtents.z = AtLeastMinimum(shape.halfExtents.z, "box half size z", problem);
      return true;
    case ShapeKind::Sphere:
    case ShapeKind::Capsule:
      if (!Finite(shape.radius) || !Finite(shape.height)) {
        problem = "radius or height is not a finite number";
        return false;
      }
      shape.radius = AtLeastMinimum(shape.radius, "radius", problem);
      // The height includes both caps, so it cannot be less than twice the radius: radius 0.5
      // raises a height of 0.6 to 1, without a warning. The radius has to be settled first.
      shape.height = std::max(shape.height, 2 * shape.radius);
      return true;
    case ShapeKind::Mesh: {
      if (!shape.vertices || !shape.indices || shape.indices->size() < 3) {
        problem = "mesh has no triangles";
        return false;
      }
      if (!IsFinite(shape.meshScale)) {
        problem = "mesh scale is not a finite number";
        return false;
      }
      const auto& v = *shape.vertices;
      const auto& idx = *shape.indices;
      // Leftover indices count as bad from the start: a list of 7 holds two whole triangles and
      // one stray index.
      size_t bad = idx.size() % 3;
      size_t good = 0;
      for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (UsableTriangle(v, idx, t)) {
          ++good;
        } else {
          // All three indices are counted, even if just one of them is wrong.
          bad += 3;
        }
      }
      if (bad > 0) {
        problem = fmt::format("mesh has {} indices that are out of range, name a non-finite vertex, or do not "
                              "make a whole triangle; those triangles are left out", bad);
      }
      // This message replaces the one above, because here the whole mesh is refused and not only
      // some triangles.
      if (good == 0) {
        problem = "mesh has no usable triangle";
        return false;
      }
      return true;
    }
  }
  return false;
}

void AppendTriangles(const PlacedShape& placed, std::vector<Vec3>& vertices, std::vector<int>& indices) {
  const ShapeSpec& s = placed.shape;
  const int base = static_cast<int>(vertices.size());
  switch (s.kind) {
    case ShapeKind::Box: {
      for (int i = 0; i < 8; ++i) {
        // Bit 0 of the corner number picks the side in x, bit 1 in y and bit 2 in z, so corner 5
        // is (+x, -y, +z). The face table and AppendOutline depend on this order.
        const Vec3 corner((i & 1) ? s.halfExtents.x : -s.halfExtents.x, (i & 2) ? s.halfExtents.y : -s.halfExtents.y,
                          (i & 4) ? s.halfExtents.z : -s.halfExtents.z);
        vertices.push_back(placed.position + placed.rotation * corner);
      }
      // Two triangles per face, wound counter-clockwise seen from outside.
      static constexpr int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                            {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
      for (const auto& f : kFaces) indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
      return;
    }
    case ShapeKind::Sphere:
      AppendRound(placed.position, placed.rotation, s.radius, 0, vertices, indices);
      return;
    case ShapeKind::Capsule:
      // Taking the radius off half the height leaves half the cylinder: height 2 and radius 0.5
      // give 0.5.
      AppendRound(placed.position, placed.rotation * AxisFrame(s.axis), s.radius,
                  std::max(0.0f, s.height * 0.5f - s.radius), vertices, indices);
      return;
    case ShapeKind::Mesh: {
      if (!s.vertices || !s.indices) return;
      const auto& v = *s.vertices;
      const auto& idx = *s.indices;
      // Only vertices of usable triangles go out: a stray non-finite one would spoil bounds.
      std::vector<int> remap(v.size(), -1);
      for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        // Sanitize only counts bad triangles and does not change the list, so they are left out
        // again here.
        if (!UsableTriangle(v, idx, t)) continue;
        for (size_t k = t; k < t + 3; ++k) {
          // The slot holds where a source vertex went in the output, or -1 if it has not gone out
          // yet, so a vertex shared by several triangles is written once.
          int& slot = remap[static_cast<size_t>(idx[k])];
          if (slot < 0) {
            slot = static_cast<int>(vertices.size());
            // The scale is applied before the rotation, so it acts along the mesh's own axes.
            vertices.push_back(placed.position + placed.rotation * (v[static_cast<size_t>(idx[k])] * s.meshScale));
          }
          indices.push_back(slot);
        }
      }
      return;
    }
  }
}

void CapsuleEnds(const PlacedShape& placed, Vec3& a, Vec3& b) {
  // When the height is no more than the two caps, this is 0 and both ends fall on the centre.
  const float half = std::max(0.0f, placed.shape.height * 0.5f - placed.shape.radius);
  const Vec3 axis = placed.rotation * (AxisFrame(placed.shape.axis) * Vec3(0, 1, 0));
  a = placed.position + axis * half;
  b = placed.position - axis * half;
}

void AppendOutline(const PlacedShape& placed, const Color& color, std::vector<DebugLine>& lines) {
  const ShapeSpec& s = placed.shape;
  const Quat& q = placed.rotation;
  switch (s.kind) {
    case ShapeKind::Box: {
      std::vector<Vec3> corners;
      std::vector<int> unused;
      // The vector starts empty, so the corner numbers can be used directly as places in it.
      AppendTriangles(placed, corners, unused);
      // Corners differ in one bit along an edge.
      for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
          // An edge is drawn only from the corner whose bit is clear, so each of the 12 edges goes
          // in once and not from both ends.
          if (!(i & bit)) lines.push_back({corners[static_cast<size_t>(i)], corners[static_cast<size_t>(i | bit)], color});
        }
      }
      return;
    }
    case ShapeKind::Sphere: {
      const Vec3 x = q * Vec3(1, 0, 0), y = q * Vec3(0, 1, 0), z = q * Vec3(0, 0, 1);
      AppendCircle(placed.position, x, y, s.radius, 0, 2 * kPi, color, lines);
      AppendCircle(placed.position, y, z, s.radius, 0, 2 * kPi, color, lines);
      AppendCircle(placed.position, z, x, s.radius, 0, 2 * kPi, color, lines);
      return;
    }
    case ShapeKind::Capsule: {
      Vec3 top, bottom;
      CapsuleEnds(placed, top, bottom);
      const Quat frame = q * AxisFrame(s.axis);
      const Vec3 up = frame * Vec3(0, 1, 0), u = frame * Vec3(1, 0, 0), v = frame * Vec3(0, 0, 1);
      AppendCircle(top, u, v, s.radius, 0, 2 * kPi, color, lines);
      AppendCircle(bottom, u, v, s.radius, 0, 2 * kPi, color, lines);
      // From 0 to pi an arc runs from one side over the pole to the other. The bottom arcs use -up
      // so that they bulge away from the cylinder.
      AppendCircle(top, u, up, s.radius, 0, kPi, color, lines);
      AppendCircle(top, v, up, s.radius, 0, kPi, color, lines);
      AppendCircle(bottom, u, -up, s.radius, 0, kPi, color, lines);
      AppendCircle(bottom, v, -up, s.radius, 0, kPi, color, lines);
      for (const Vec3& side : {u, -u, v, -v}) lines.push_back({top + side * s.radius, bottom + side * s.radius, color});
      return;
    }
    case ShapeKind::Mesh: {
      std::vector<Vec3> v;
      std::vector<int> idx;
      AppendTriangles(placed, v, idx);
      for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k) {
          // For k = 2 the modulo leads from the third corner back to the first. An edge shared by
          // two triangles is drawn twice.
          lines.push_back({v[static_cast<size_t>(idx[t + k])], v[static_cast<size_t>(idx[t + (k + 1) % 3])], color});
        }
      }
      return;
    }
  }
}

}  // namespace geometry
