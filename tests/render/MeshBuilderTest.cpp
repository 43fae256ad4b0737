/*
 * Checks generated meshes as plain geometry, with no window or renderer. The helpers weld vertices
 * by position, pair up the edges, add up the enclosed volume and compare normals with the winding
 * of the triangles. The closed primitives go through all of them from one table of expected
 * values, while the flat and combined meshes use those that fit. Separate tests cover the texture
 * direction and the baked occlusion.
 */
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace trifront::render {
namespace {

// Positions welded on a fine grid, so seams (split for uv) count as one edge.
using Key = std::tuple<long, long, long>;
// One step of the grid is 0.0001, so 0.12344 and 0.12341 both become 1234.
Key Weld(const Vec3& p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Every directed edge once and its reverse once: closed, with every triangle facing out
// the same way as its neighbours.
::testing::AssertionResult IsClosedAndConsistent(const MeshData& m) {
  std::map<std::pair<Key, Key>, int> directed;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      const Key a = Weld(m.vertices[m.indices[i + e]].position);
      const Key b = Weld(m.vertices[m.indices[i + (e + 1) % 3]].position);
      ++directed[{a, b}];
    }
  }
  // A triangle ABC adds AB, BC and CA, and its neighbour across AB must add BA. A hole leaves an
  // edge without its reverse, and a flipped triangle uses an edge twice the same way.
  for (const auto& [edge, count] : directed) {
    const auto reverse = directed.find({edge.second, edge.first});
    if (count != 1 || reverse == directed.end() || reverse->second != 1) {
      return ::testing::AssertionFailure() << "an edge is used " << count << " times one way and "
                                           << (reverse == directed.end() ? 0 : reverse->second) << " the other";
    }
  }
  return ::testing::AssertionSuccess();
}

// Positive when the triangles face outwards.
float SignedVolume(const MeshData& m) {
  float v = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3& a = m.vertices[m.indices[i]].position;
    const Vec3& b = m.vertices[m.indices[i + 1]].position;
    const Vec3& c = m.vertices[m.indices[i + 2]].position;
    // Each triangle spans a tetrahedron with the origin, whose signed volume this is. On a closed
    // mesh the parts outside the surface cancel, so the sum holds wherever the origin lies.
    v += glm::dot(a, glm::cross(b, c)) / 6;
  }
  return v;
}

// Unit normals, triangles whose front is the side their normals point to, and (for convex
// shapes around the origin) normals pointing away from the middle.
void ExpectNormalsOutward(const MeshData& m, bool convex) {
  // A failed ASSERT leaves this helper but not the test that called it, so the caller's later
  // checks still run.
  for (const auto& v : m.vertices) {
    ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    if (convex) {
      ASSERT_GT(glm::dot(v.normal, v.position), 0) << v.position.x << " " << v.position.y << " " << v.position.z;
    }
  }
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area has no facing, and the next check could say nothing about it.
    ASSERT_GT(glm::length(face), 0) << "degenerate triangle " << i / 3;
    // The three normals are added because on a rounded shape each corner has its own; the face
    // must agree with their common direction.
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3 << " faces inwards";
  }
}

constexpr float kPi = glm::pi<float>();

struct Shape {
  std::string name;
  MeshData mesh;
  size_t vertices, triangles;
  Vec3 size;     // bounding box
  float volume;  // of the ideal shape, m^3
  // A fraction of the ideal volume. Flat facets lie inside the round shape: a 24-sided cylinder
  // holds about 1.1 % less than a true one, within its 0.02.
  float volumeTolerance;
};

class ClosedShapes : public ::testing::TestWithParam<int> {
 public:
  // The default branch takes index 4 and anything above it, so a new shape needs its own case here
  // and a wider Range below. The suite also calls this to name its tests.
  static Shape Case(int i) {
    switch (i) {
      case 0: return {"Box", MeshBuilder::Box(), 24, 12, {1, 1, 1}, 1, 1e-4f};
      // 16 bands need 17 rows, and 24 segments need 25 columns because the seam column is doubled
      // for uv. The quads at the two poles are single triangles, hence 768 - 48 = 720.
      case 1: return {"Sphere", MeshBuilder::Sphere(0.5f, 24, 16), 17 * 25, 2 * 24 * 16 - 2 * 24, {1, 1, 1},
                      4.0f / 3 * kPi * 0.125f, 0.03f};
      // The side takes 2 rows of 25 vertices and each cap 26 of its own, 102 in all. Side and caps
      // have 48 triangles each.
      case 2: return {"Cylinder", MeshBuilder::Cylinder(0.5f, 1, 24), 2 * 25 + 2 * 26, 4 * 24, {1, 1, 1},
                      kPi * 0.25f, 0.02f};
      case 3: return {"Cone", MeshBuilder::Cone(0.5f, 1, 24), 2 * 25 + 26, 2 * 24, {1, 1, 1}, kPi * 0.25f / 3, 0.02f};
      // The height of 2 includes both round ends, so the volume is a cylinder of length 1 plus one
      // whole sphere of radius 0.5.
      default: return {"Capsule", MeshBuilder::Capsule(0.5f, 2, 24, 16), 18 * 25, 2 * 24 * 17 - 2 * 24, {1, 2, 1},
                       kPi * 0.25f + 4.0f / 3 * kPi * 0.125f, 0.03f};
    }
  }
};

TEST_P(ClosedShapes, AreClosedFaceOutAndHaveTheirSize) {
  const Shape s = Case(GetParam());
  SCOPED_TRACE(s.name);
  EXPECT_EQ(s.mesh.vertices.size(), s.vertices);
  EXPECT_EQ(s.mesh.TriangleCount(), s.triangles);
  EXPECT_TRUE(IsClosedAndConsistent(s.mesh));
  ExpectNormalsOutward(s.mesh, true);
  const MeshBounds b = s.mesh.Bounds();
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(b.max[axis] - b.min[axis], s.size[axis], 1e-4f) << "axis " << axis;
  EXPECT_NEAR(glm::length(b.center), 0, 1e-4f);
  const float volume = SignedVolume(s.mesh);
  EXPECT_GT(volume, 0);
  EXPECT_NEAR(volume, s.volume, s.volume * s.volumeTolerance);
}

INSTANTIATE_TEST_SUITE_P(Primitives, ClosedShapes, ::testing::Range(0, 5),
                         [](const auto& info) { return ClosedShapes::Case(info.param).name; });

TEST(MeshBuilder, FlatShapesFaceTheirOneSide) {
  // 4 divisions a side make 5 * 5 = 25 vertices and 4 * 4 * 2 = 32 triangles.
  const MeshData plane = MeshBuilder::Plane({2, 3}, 4);
  EXPECT_EQ(plane.vertices.size(), 25u);
  EXPECT_EQ(plane.TriangleCount(), 32u);
  const MeshData quad = MeshBuilder::Quad();
  EXPECT_EQ(quad.TriangleCount(), 2u);
  const struct { const MeshData* mesh; Vec3 facing; } cases[] = {{&plane, {0, 1, 0}}, {&quad, {0, 0, -1}}};
  for (const auto& c : cases) {
    // The convex check is off because a flat shape through the origin has positions at right
    // angles to its normal.
    ExpectNormalsOutward(*c.mesh, false);
    for (const auto& v : c.mesh->vertices) EXPECT_EQ(v.normal, c.facing);
  }
  const MeshBounds b = plane.Bounds();
  EXPECT_FLOAT_EQ(b.max.x - b.min.x, 2);
  EXPECT_FLOAT_EQ(b.max.z - b.min.z, 3);
}

TEST(MeshBuilder, TextureTopIsUpOnWallsAndForwardOnTheFloor) {
  // v runs down the picture: its first row belongs on top of a wall and at the far (+Z) edge
  // of a floor.
  for (const auto& v : MeshBuilder::Box().vertices) {
    // Picks the side faces, whose normals are level; the top and bottom have no upper edge to
    // test.
    if (v.normal.y == 0) {
      EXPECT_EQ(v.uv.y, v.position.y > 0 ? 0 : 1);
    }
  }
  for (const auto& v : MeshBuilder::Plane().vertices) EXPECT_EQ(v.uv.y, v.position.z > 0 ? 0 : 1);
}

TEST(MeshBuilder, CombinedPartsKeepTheirShapeUnderAnyTransform) {
  const Color red{1, 0, 0, 1};
  const MeshData box = MeshBuilder::Box();
  const MeshData sphere = MeshBuilder::Sphere(0.5f, 12, 8);
  const MeshData combined = MeshBuilder()
                                .Add(box, {0, 0.5f, 0}, {0, 45, 0}, {2, 1, 0.5f}, red)
                                .Add(sphere, {3, 0, 0}, {0, 0, 0}, {-1, 1, 1})  // mirrored
                                .Build();
  ASSERT_EQ(combined.vertices.size(), box.vertices.size() + sphere.vertices.size());
  ASSERT_EQ(combined.indices.size(), box.indices.size() + sphere.indices.size());
  // A part turned wholly inside out still counts as closed. The normals and the signed volume
  // below are what show whether the mirrored sphere had its winding turned back.
  EXPECT_TRUE(IsClosedAndConsistent(combined));
  ExpectNormalsOutward(combined, false);
  // Both parts still enclose their volume, the mirrored one included.
  EXPECT_NEAR(SignedVolume(combined), 2 * 1 * 0.5f + SignedVolume(sphere), 1e-3f);
  // Parts keep the order of the Add calls, so the first vertex is the red box's and the last the
  // sphere's, which has the default colour. The loop below relies on the same order to find the
  // box's triangles at the front.
  EXPECT_EQ(combined.vertices.front().color, red);
  EXPECT_EQ(combined.vertices.back().color, Color{});
  // Under non-uniform scale the normals stay perpendicular to the faces.
  for (size_t i = 0; i < box.indices.size(); i += 3) {
    const auto& a = combined.vertices[combined.indices[i]];
    const auto& b = combined.vertices[combined.indices[i + 1]];
    const auto& c = combined.vertices[combined.indices[i + 2]];
    EXPECT_NEAR(glm::dot(a.normal, glm::normalize(b.position - a.position)), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(a.normal, glm::normalize(c.position - a.position)), 0, 1e-4f);
  }
}

TEST(MeshBuilder, OcclusionDarkensWhereTheGroundAndOtherPartsHideTheSky) {
  // A post standing on the ground under a wide cap.
  const MeshData mesh = MeshBuilder()
                            .Add(MeshBuilder::Box(), {0, 1, 0}, {0, 0, 0}, {0.3f, 2, 0.3f})
                            .Add(MeshBuilder::Box(), {0, 2.2f, 0}, {0, 0, 0}, {2, 0.4f, 2})
                            .BuildOccluded(true);
  auto occlusionAt = [&](Vec3 position, Vec3 normal) {
    for (const MeshVertex& v : mesh.vertices) {
      // A box corner has three vertices at one position, one for each face, so the normal is
      // needed to pick the right one.
      if (glm::distance(v.position, position) < 1e-3f && glm::dot(v.normal, normal) > 0.99f) return v.occlusion;
    }
    ADD_FAILURE() << "no vertex there";
    return -1.0f;
  };
  // The post fills y from 0 to 2 and the cap y from 2 to 2.4, reaching x and z = 1. Each probe is
  // therefore an exact corner of one of the boxes.
  const float foot = occlusionAt({0.15f, 0, 0.15f}, {1, 0, 0});
  const float underCap = occlusionAt({0.15f, 2, 0.15f}, {1, 0, 0});
  const float capTop = occlusionAt({1, 2.4f, 1}, {0, 1, 0});
  const float capUnderside = occlusionAt({1, 2, 1}, {0, -1, 0});
  EXPECT_LT(foot, 0.8f) << "the foot meets the ground";
  EXPECT_LT(underCap, 0.95f) << "the cap hangs over the post's top";
  EXPECT_NEAR(capTop, 1, 0.01f) << "nothing hides the sky from the cap's top";
  // The cap's lower corner is 2 above the ground, so it is less closed in than the foot that
  // touches it.
  EXPECT_GT(capUnderside, foot);
  for (const MeshVertex& v : mesh.vertices) {
    EXPECT_GE(v.occlusion, 0.15f);
    EXPECT_LE(v.occlusion, 1);
  }
  // A plain build leaves every vertex open.
  for (const MeshVertex& v : MeshBuilder().Add(MeshBuilder::Box()).Build().vertices) EXPECT_EQ(v.occlusion, 1);
}

}  // namespace
}  // namespace trifront::render
