#include "platform/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace trifront::render {

namespace {

constexpr float kTau = glm::two_pi<float>();

uint32_t Push(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.vertices.push_back({p, glm::normalize(n), uv, Color{}});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Emits a triangle turned so that its front faces where its vertex normals point; the
// generators then never have to get a winding right by hand.
void Triangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const auto& va = m.vertices[a];
  const auto& vb = m.vertices[b];
  const auto& vc = m.vertices[c];
  const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
  if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of (rows + 1) x (cols + 1) vertices made by `at(row, col)`, two triangles a cell.
template <class F>
void Grid(MeshData& m, int rows, int cols, F&& at) {
  const auto first = static_cast<uint32_t>(m.vertices.size());
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= cols; ++c) at(r, c);
  }
  const auto stride = static_cast<uint32_t>(cols + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r) {
    for (uint32_t c = 0; c < static_cast<uint32_t>(cols); ++c) {
      const uint32_t i00 = first + r * stride + c, i01 = i00 + 1, i10 = i00 + stride, i11 = i10 + 1;
      // Skip cells that collapse to a line (the rows at a sphere's poles).
      const auto& p = m.vertices;
      if (glm::distance(p[i00].position, p[i01].position) > 1e-6f) Triangle(m, i00, i01, i10);
      if (glm::distance(p[i10].position, p[i11].position) > 1e-6f) Triangle(m, i01, i11, i10);
    }
  }
}

// A flat disc facing `up` (+1 or -1 along Y) at height y.
void Disc(MeshData& m, float radius, float y, float up, int segments) {
  const uint32_t centre = Push(m, {0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
  const auto first = static_cast<uint32_t>(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
    const float x = std::cos(a), z = std::sin(a);
    Push(m, {x * radius, y, z * radius}, {0, up, 0}, {0.5f + 0.5f * x, 0.5f - 0.5f * z * up});
  }
  for (int s = 0; s < segments; ++s) Triangle(m, centre, first + s, first + s + 1);
}

// Latitude-longitude rings; `stretch` pulls the two hemispheres apart by that much each
// (a capsule), with a doubled equator so the straight part gets its own row of cells.
MeshData RoundShape(float radius, float stretch, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings + (rings & 1), 2);  // even, so there is an equator
  const int half = rings / 2;
  const bool stretched = stretch > 0;
  const float total = 2 * (radius + stretch);
  MeshData m;
  Grid(m, stretched ? rings + 1 : rings, segments, [&](int row, int col) {
    const bool lower = stretched && row > half;
    const int ring = lower ? row - 1 : row;
    const float phi = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    const float theta = kTau * static_cast<float>(col) / static_cast<float>(segments);
    const bool pole = ring == 0 || ring == rings;
    const Vec3 n = pole ? Vec3{0, ring == 0 ? 1.0f : -1.0f, 0}
                        : Vec3{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    Vec3 p = n * radius;
    if (stretched) p.y += lower ? -stretch : stretch;
    Push(m, p, n, {static_cast<float>(col) / static_cast<float>(segments), (radius + stretch - p.y) / total});
  });
  return m;
}

}  // namespace

MeshData MeshBuilder::Box(Vec3 size) {
  MeshData m;
  const Vec3 h = size * 0.5f;
  // Each face: its normal and the direction that is "up" on its texture.
  const struct { Vec3 n, up; } faces[] = {
      {{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
      {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
  };
  for (const auto& f : faces) {
    // Right as seen from outside, looking back along -n (left-handed: right = up x forward).
    const Vec3 right = glm::cross(f.up, -f.n);
    Grid(m, 1, 1, [&](int row, int col) {
      const float sr = col == 0 ? -1.0f : 1.0f, su = row == 0 ? 1.0f : -1.0f;
      const Vec3 p = (f.n + right * sr + f.up * su) * h;
      Push(m, p, f.n, {static_cast<float>(col), static_cast<float>(row)});
    });
  }
  return m;
}

MeshData MeshBuilder::Plane(Vec2 size, int subdivisions) {
  MeshData m;
  const int n = std::max(subdivisions, 1);
  Grid(m, n, n, [&](int row, int col) {
    const float u = static_cast<float>(col) / static_cast<float>(n), v = static_cast<float>(row) / static_cast<float>(n);
    Push(m, {(u - 0.5f) * size.x, 0, (0.5f - v) * size.y}, {0, 1, 0}, {u, v});
  });
  return m;
}

MeshData MeshBuilder::Quad(Vec2 size) {
  MeshData m;
  Grid(m, 1, 1, [&](int row, int col) {
    const float u = static_cast<float>(col), v = static_cast<float>(row);
    Push(m, {(u - 0.5f) * size.x, (0.5f - v) * size.y, 0}, {0, 0, -1}, {u, v});
  });
  return m;
}

MeshData MeshBuilder::Sphere(float radius, int segments, int rings) { return RoundShape(radius, 0, segments, rings); }

MeshData MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
  return RoundShape(radius, std::max(0.0f, height * 0.5f - radius), segments, rings);
}

MeshData MeshBuilder::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float h = height * 0.5f;
  Grid(m, 1, segments, [&](int row, int col) {
    const float a = kTau * static_cast<float>(col) / static_cast<float>(segments);
    const Vec3 n{std::cos(a), 0, std::sin(a)};
    Push(m, {n.x * radius, row == 0 ? h : -h, n.z * radius}, n,
         {static_cast<float>(col) / static_cast<float>(segments), static_cast<float>(row)});
  });
  Disc(m, radius, h, 1, segments);
  Disc(m, radius, -h, -1, segments);
  return m;
}

MeshData MeshBuilder::Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float h = height * 0.5f;
  // One tip vertex per side, with the normal of the middle of that side, so the shading
  // runs smoothly round the cone instead of pinching at the tip.
  Grid(m, 1, segments, [&](int row, int col) {
    const float at = static_cast<float>(col) - (row == 0 ? 0.5f : 0.0f);
    const float a = kTau * at / static_cast<float>(segments);
    const Vec3 n = glm::normalize(Vec3{height * std::cos(a), radius, height * std::sin(a)});
    const Vec3 p = row == 0 ? Vec3{0, h, 0} : Vec3{radius * std::cos(a), -h, radius * std::sin(a)};
    Push(m, p, n, {at / static_cast<float>(segments), static_cast<float>(row)});
  });
  Disc(m, radius, -h, -1, segments);
  return m;
}

MeshBuilder& MeshBuilder::Add(const MeshData& part, const Mat4& transform, Color tint) {
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
  for (MeshVertex v : part.vertices) {
    v.position = Vec3(transform * Vec4(v.position, 1));
    v.normal = glm::normalize(normalMatrix * v.normal);
    v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
    mesh.vertices.push_back(v);
  }
  MeshData placed;
  placed.vertices.assign(mesh.vertices.begin() + first, mesh.vertices.end());
  const MeshBounds bounds = placed.Bounds();
  parts.push_back({first, static_cast<uint32_t>(part.vertices.size()), bounds.center, bounds.radius});
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    const uint32_t a = first + part.indices[i], b = first + part.indices[i + 1], c = first + part.indices[i + 2];
    if (mirrored) {
      mesh.indices.insert(mesh.indices.end(), {a, c, b});
    } else {
      mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
  }
  return *this;
}

MeshData MeshBuilder::BuildOccluded(bool onGround) const {
  MeshData out = mesh;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& self = parts[i];
    for (uint32_t v = self.firstVertex; v < self.firstVertex + self.vertexCount; ++v) {
      MeshVertex& vertex = out.vertices[v];
      float open = 1;
      for (size_t j = 0; j < parts.size(); ++j) {
        if (j == i) continue;
        // The sky a part's bounding sphere hides from a point: its angular size, times the
        // share of it above the point's horizon (a canopy over a trunk's side counts).
        const Vec3 d = parts[j].center - vertex.position;
        const float distance = std::max(glm::length(d), 1e-3f);
        const float size = std::min(parts[j].radius / distance, 1.0f);  // sine of its angular radius
        const float facing = glm::dot(vertex.normal, d) / distance;
        const float above = std::clamp((facing + size) / (1 + size), 0.0f, 1.0f);
        open *= 1 - std::min(0.8f, size * size * above);
      }
      if (onGround) {
        // Near the ground, what faces down sees only floor; what faces up sees the sky.
        const float height = std::max(vertex.position.y, 0.0f);
        const float near = std::exp(-height * 3);
        open *= 1 - near * (0.55f - 0.45f * vertex.normal.y);
      }
      vertex.occlusion = std::clamp(open, 0.15f, 1.0f);
    }
  }
  return out;
}

MeshBuilder& MeshBuilder::Add(const MeshData& part, Vec3 position, Vec3 eulerDegrees, Vec3 scale, Color tint) {
  const Mat4 t = glm::translate(Mat4(1), position) * glm::mat4_cast(math::FromEuler(eulerDegrees)) *
                 glm::scale(Mat4(1), scale);
  return Add(part, t, tint);
}

}  // namespace trifront::render
