#pragma once
// Generated primitives, and meshes combined from them.
//
// Every primitive is centred on the origin and fits a 1 m cube, except the capsule, which is
// 1 m wide and 2 m tall like a standing person. Closed shapes are closed: each edge is shared
// by exactly two triangles (vertices along uv seams are split, positions are not).
//
//   MeshData tree = MeshBuilder()
//       .Add(MeshBuilder::Cylinder(), {0, 0.5f, 0}, {0, 0, 0}, {0.3f, 1, 0.3f}, brown)
//       .Add(MeshBuilder::Cone(), {0, 1.5f, 0}, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, green)
//       .Build();

#include "platform/engine/Math.h"
#include "platform/render/MeshData.h"

#include <vector>

namespace trifront::render {

class MeshBuilder {
 public:
  static MeshData Box(Vec3 size = {1, 1, 1});
  // Flat in XZ, facing +Y; seen from below it is not drawn.
  static MeshData Plane(Vec2 size = {1, 1}, int subdivisions = 1);
  // Upright in XY, facing -Z (towards a camera that looks along +Z): billboards, crosshairs.
  static MeshData Quad(Vec2 size = {1, 1});
  static MeshData Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  static MeshData Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
  // Base at -height/2, tip at +height/2.
  static MeshData Cone(float radius = 0.5f, float height = 1, int segments = 24);
  static MeshData Capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 16);

  // Appends a part moved by `transform` (normals follow; a mirroring transform keeps the
  // triangles facing out) and tinted by `tint`, which multiplies its vertex colours.
  MeshBuilder& Add(const MeshData& part, const Mat4& transform = Mat4(1), Color tint = {});
  // Position in metres, rotation in Euler degrees, scale.
  MeshBuilder& Add(const MeshData& part, Vec3 position, Vec3 eulerDegrees, Vec3 scale, Color tint = {});
  MeshData Build() const { return mesh; }
  // Build with ambient occlusion baked into the vertices: each part darkens the vertices of
  // the others that face it, and when `onGround` the ground at y = 0 darkens what is low and
  // faces down or sideways, so a prop sits on the floor instead of floating over it.
  MeshData BuildOccluded(bool onGround) const;

 private:
  struct Part {
    uint32_t firstVertex, vertexCount;
    Vec3 center;   // bounding sphere of the placed part
    float radius;  // metres
  };
  MeshData mesh;
  std::vector<Part> parts;
};

}  // namespace trifront::render
