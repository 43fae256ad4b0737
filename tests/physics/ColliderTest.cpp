/*
 * Checks the triangles colliders hand out in world space, and when a collider counts as static.
 * One parameterised test puts each shape under the same shifted, turned and unevenly scaled object
 * and tests the winding of its triangles. The remaining tests cover the capsule's extent, the
 * effect of a Rigidbody on IsStatic, and a mesh with bad indices.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace trifront {
namespace {

// Pairs a test name with a function that adds the collider, so one test body can treat every shape
// as a plain Collider.
struct ShapeCase {
  const char* name;
  std::function<Collider&(SceneObject&)> add;
};
// GoogleTest finds this by overload and prints the name in place of the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class WorldTriangles : public ::testing::TestWithParam<ShapeCase> {};

// The navigation mesh keeps triangles whose normal (from the winding) points up, so every
// triangle must face out of its shape.
TEST_P(WorldTriangles, FaceOutwardFromTheShapeAndSitWhereTheObjectIs) {
  Engine engine;
  SceneObject& o = engine.CreateObject("shape");
  o.GetTransform().SetPosition({10, 2, -3});
  o.GetTransform().SetEulerAngles({0, 30, 0});
  o.GetTransform().SetLocalScale({2, 1, 1.5f});
  Collider& c = GetParam().add(o);
  c.center = {0, 0.5f, 0};

  std::vector<Vec3> vertices{{0, 0, 0}};  // indices must count from the end of what is there
  std::vector<int> indices;
  c.AppendWorldTriangles(vertices, indices);
  // Twelve indices are four triangles, the fewest that can close a solid; the tetrahedron has just
  // that many.
  ASSERT_GE(indices.size(), 12u);
  ASSERT_EQ(indices.size() % 3, 0u);
  const Vec3 centre = c.Placed().position;
  EXPECT_NEAR(glm::distance(centre, o.GetTransform().TransformPoint({0, 0.5f, 0})), 0, 1e-4f);
  for (size_t t = 0; t < indices.size(); t += 3) {
    // Index 0 is the vertex that was there before the call, so a triangle using it would show that
    // the offset was not added.
    ASSERT_GE(indices[t], 1);
    const Vec3 a = vertices[static_cast<size_t>(indices[t])];
    const Vec3 b = vertices[static_cast<size_t>(indices[t + 1])];
    const Vec3 d = vertices[static_cast<size_t>(indices[t + 2])];
    const Vec3 normal = glm::cross(b - a, d - a);
    // The cross product follows the winding, and the second vector runs from the shape's centre to
    // the triangle's middle. A positive dot product means both point outward, which holds as a
    // test because these shapes are convex around their centre.
    EXPECT_GT(glm::dot(normal, (a + b + d) / 3.0f - centre), 0) << GetParam().name << " triangle " << t / 3;
  }
}

Collider& AddBox(SceneObject& o) { return o.AddComponent<BoxCollider>(); }
Collider& AddSphere(SceneObject& o) { return o.AddComponent<SphereCollider>(); }
Collider& AddCapsuleX(SceneObject& o) {
  auto& c = o.AddComponent<CapsuleCollider>();
  c.direction = CapsuleAxis::X;
  return c;
}
Collider& AddCapsuleY(SceneObject& o) { return o.AddComponent<CapsuleCollider>(); }
// The first triangle (0, 1, 2) has the normal (4, 4, -4) and its middle at (1/3, 1/3, -1/3), so
// their dot product is positive and the winding faces out.
Collider& AddTetrahedron(SceneObject& o) {
  auto& m = o.AddComponent<MeshCollider>();
  // Centred on the origin so that "outward" means away from the centre.
  m.SetTriangles({{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}}, {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2});
  return m;
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorldTriangles,
                         ::testing::Values(ShapeCase{"box", AddBox}, ShapeCase{"sphere", AddSphere},
                                           ShapeCase{"capsuleX", AddCapsuleX}, ShapeCase{"capsuleY", AddCapsuleY},
                                           ShapeCase{"mesh", AddTetrahedron}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Collider, CapsuleTrianglesSpanItsHeightAlongItsAxis) {
  Engine engine;
  SceneObject& o = engine.CreateObject("capsule");
  auto& c = o.AddComponent<CapsuleCollider>();
  c.radius = 0.5f;
  c.height = 3;
  std::vector<Vec3> v;
  std::vector<int> i;
  c.AppendWorldTriangles(v, i);
  // Start values beyond any vertex, so the first one sets both bounds.
  float lo = 1e9f, hi = -1e9f, wide = 0;
  for (const Vec3& p : v) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
    wide = std::max(wide, std::abs(p.x));
  }
  // The height of 3 includes the round caps: the ends lie at 1.5 either way. Were the caps added
  // on top, they would reach 2.
  EXPECT_NEAR(lo, -1.5f, 1e-4f);
  EXPECT_NEAR(hi, 1.5f, 1e-4f);
  EXPECT_NEAR(wide, 0.5f, 1e-4f);
}

// The answer follows the body's present state: each change below is seen at once, with no
// simulation step between. A body that is kinematic or disabled leaves the collider static, as if
// there were none.
TEST(Collider, IsStaticUnlessANonKinematicBodyMovesIt) {
  Engine engine;
  SceneObject& o = engine.CreateObject("crate");
  auto& box = o.AddComponent<BoxCollider>();
  EXPECT_TRUE(box.IsStatic());
  auto& body = o.AddComponent<Rigidbody>();
  EXPECT_FALSE(box.IsStatic());
  body.isKinematic = true;
  EXPECT_TRUE(box.IsStatic());
  body.isKinematic = false;
  body.SetEnabled(false);
  EXPECT_TRUE(box.IsStatic());
}

TEST(Collider, BrokenMeshGivesOnlyItsGoodTriangles) {
  Engine engine;
  SceneObject& o = engine.CreateObject("ramp");
  auto& m = o.AddComponent<MeshCollider>();
  // Seven indices: (0, 2, 1) is good, (0, 7, 1) names a vertex that three vertices do not have,
  // and the last 2 is left without partners.
  m.SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1, 0, 7, 1, 2});
  std::vector<Vec3> v;
  std::vector<int> i;
  m.AppendWorldTriangles(v, i);
  ASSERT_EQ(i.size(), 3u);
  EXPECT_EQ(v.size(), 3u);
  // The second index still leads to vertex 2, so the winding of the good triangle is kept.
  EXPECT_EQ(v[static_cast<size_t>(i[1])], Vec3(0, 0, 1));
}

}  // namespace
}  // namespace trifront
