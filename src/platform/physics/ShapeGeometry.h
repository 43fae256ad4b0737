#pragma once
// Turning placed shapes into triangles (for the navigation mesh) and line segments (for the
// debug view), and checking shapes before they reach the physics world.

#include "platform/engine/DebugLine.h"
#include "platform/engine/Math.h"
#include "platform/physics/ShapeSpec.h"

#include <string>
#include <vector>

namespace trifront {

namespace geometry {

// Makes a shape safe for the physics world. Sizes at or below zero are raised to
// kMinShapeExtent, a capsule shorter than its diameter becomes a sphere-like capsule, mesh
// triangles with an index out of range are dropped. Returns false when the shape cannot be
// used at all (a non-finite size, a mesh without a usable triangle). `problem` describes
// whatever was wrong, empty when nothing was.
bool Sanitize(ShapeSpec& shape, std::string& problem);

// Appends the shape's surface as triangles; indices count from the current end of vertices.
void AppendTriangles(const PlacedShape& placed, std::vector<Vec3>& vertices, std::vector<int>& indices);

// Appends the shape's outline as coloured segments.
void AppendOutline(const PlacedShape& placed, const Color& color, std::vector<DebugLine>& lines);

// The capsule's two cap centres in the world.
void CapsuleEnds(const PlacedShape& placed, Vec3& a, Vec3& b);

// The triangle of indices[first..first+2] names three finite vertices.
bool UsableTriangle(const std::vector<Vec3>& vertices, const std::vector<int>& indices, size_t first);

bool IsFinite(const Vec3& v);
bool IsFinite(const Quat& q);

}  // namespace geometry
}  // namespace trifront
