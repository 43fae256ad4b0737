#pragma once
// A triangle mesh on the CPU. Conventions: +Y up, +Z forward, +X right, metres; a
// triangle's front is the side its cross product (b - a) x (c - a) points to, which is
// also where its vertex normals point.

#include "platform/engine/Math.h"

#include <cstdint>
#include <vector>

namespace trifront::render {

struct MeshVertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};  // unit length
  Vec2 uv{0, 0};         // v down, like UI texture coordinates
  Color color;           // multiplies the material's colour: parts of a combined mesh keep theirs
  float occlusion = 1;   // ambient light reaching it [0, 1]: baked where parts crowd or meet the ground
};

struct MeshBounds {
  Vec3 min{0, 0, 0}, max{0, 0, 0};
  Vec3 center{0, 0, 0};  // of the bounding sphere
  float radius = 0;      // metres
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  size_t TriangleCount() const { return indices.size() / 3; }
  MeshBounds Bounds() const;
};

}  // namespace trifront::render
