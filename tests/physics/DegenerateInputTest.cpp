/*
 * Feeds zero, negative and NaN values to colliders, bodies and controllers and checks that each is
 * reported and that the simulation carries on. Two outcomes are told apart: a size that can be
 * raised to a small valid one keeps its collider in the world, while a shape or transform that is
 * not finite takes it out until the value is mended. Errors are read through a LogCapture opened
 * before the bad value is taken up, and HitsAt shows whether rays still meet the collider.
 */
#include "physics/PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

#include <cmath>

namespace trifront::testing {
namespace {

const float kNaN = std::nanf("");

class Degenerate : public PhysicsTest {
 protected:
  // Casts straight down from the origin given, over all layers and with triggers included, so
  // false means that no collider of either kind was met.
  bool HitsAt(const Vec3& origin) {
    RaycastHit hit;
    return physics.Raycast(origin, {0, -1, 0}, hit, 10, {kAllLayers, QueryTriggers::Collide});
  }
};

TEST_F(Degenerate, ZeroAndNegativeSizesAreRaisedToTheSmallestShape) {
  struct Case {
    const char* what;
    std::function<void(SceneObject&)> add;
    const char* message;
  };
  const Case cases[] = {
      {"flat box", [](SceneObject& o) { o.AddComponent<BoxCollider>().size = {2, 0, 2}; }, "box half size y 0"},
      {"negative sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().radius = -1; }, "radius -1"},
      {"zero capsule", [](SceneObject& o) { o.AddComponent<CapsuleCollider>().radius = 0; }, "radius 0"},
  };
  float x = 0;
  for (const Case& c : cases) {
    LogCapture log;
    SceneObject& o = Make(c.what);
    // Kept inactive while the bad field and the position are set, so the collider enters the world
    // with both in place and the error comes from that moment.
    o.SetActive(false);
    c.add(o);
    o.GetTransform().SetPosition({x, 0, 0});
    o.SetActive(true);
    EXPECT_TRUE(log.ContainsError(c.message)) << c.what;
    EXPECT_TRUE(log.ContainsError(o.Path())) << "the error names the object";
    EXPECT_TRUE(o.GetComponent<Collider>()->InWorld()) << c.what;
    EXPECT_TRUE(HitsAt({x, 5, 0})) << c.what << " still stops rays where it is";
    // Five units apart, so a ray aimed at one shape cannot hit a neighbour.
    x += 5;
  }
  FixedSteps(3);
}

TEST_F(Degenerate, UnusableShapesStayOutUntilTheyAreMended) {
  LogCapture log;
  SceneObject& o = Make("Broken");
  o.SetActive(false);
  auto& box = o.AddComponent<BoxCollider>();
  // NaN cannot be raised to a smallest size as zero can, so the box has to stay out.
  box.size = {1, kNaN, 1};
  o.SetActive(true);
  EXPECT_TRUE(log.ContainsError("BoxCollider on 'Broken': box size is not a finite number; it stays out"));
  EXPECT_FALSE(box.InWorld());
  FixedSteps(5);
  EXPECT_EQ(log.ErrorCount(), 1u) << "reported once, not every step";
  EXPECT_FALSE(HitsAt({0, 5, 0}));
  // Setting the field is enough: the next fixed step takes it up, without the object being
  // switched off and on.
  box.size = {1, 1, 1};
  FixedStep();
  EXPECT_TRUE(box.InWorld());
  EXPECT_TRUE(HitsAt({0, 5, 0}));
}

TEST_F(Degenerate, MeshesWithoutGoodTrianglesAreReported) {
  LogCapture log;
  SceneObject& o = Make("Terrain");
  o.SetActive(false);
  auto& mesh = o.AddComponent<MeshCollider>();
  // Of ten indices only (0, 2, 1) is usable. (0, 1, 9) goes past the four vertices, (0, 3, 1) uses
  // the NaN vertex and the last 2 is left over, which makes the 7 reported.
  mesh.SetTriangles({{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}, {kNaN, 0, 0}}, {0, 2, 1, 0, 1, 9, 0, 3, 1, 2});
  o.SetActive(true);
  EXPECT_TRUE(log.ContainsError("7 indices"));
  EXPECT_TRUE(mesh.InWorld());
  EXPECT_TRUE(HitsAt({0, 5, 0}));
  // Two indices cannot form a triangle, so this time nothing is left to collide with and the mesh
  // leaves the world.
  mesh.SetTriangles({{0, 0, 0}}, {0, 0});
  FixedStep();
  EXPECT_TRUE(log.ContainsError("mesh has no triangles"));
  EXPECT_FALSE(mesh.InWorld());
  EXPECT_FALSE(HitsAt({0, 5, 0}));
}

TEST_F(Degenerate, NonFinitePositionsTakeCollidersOutUntilTheyAreFiniteAgain) {
  auto& wall = Box("Wall", {5, 0, 0}, {1, 1, 1});
  auto& zone = Box("Zone", {0, 0, 0}, {3, 3, 3}, true);
  auto& ball = KinematicBall("Ball", {0, 0, 0}, 0.3f);
  auto& probe = Probe(zone);
  // One step with good positions first, so the ball is already inside the zone and its removal has
  // to produce an exit.
  FixedStep();
  LogCapture log;
  wall.GetTransform().SetPosition({kNaN, 0, 0});
  ball.GetTransform().SetPosition({0, kNaN, 0});
  FixedSteps(5);
  EXPECT_TRUE(log.ContainsError("'Wall': its transform is not a finite number"));
  EXPECT_TRUE(log.ContainsError("'Ball': its transform is not a finite number"));
  // One error for each of the two objects, although five steps ran with the bad positions.
  EXPECT_EQ(log.ErrorCount(), 2u);
  EXPECT_FALSE(wall.InWorld());
  // The zone reaches only to x = 1.5, so at x = 5 the wall is all the ray could have met.
  EXPECT_FALSE(HitsAt({5, 5, 0}));
  EXPECT_EQ(probe.Changes(), (std::vector<std::string>{"enter Ball", "exit Ball"}));
  wall.GetTransform().SetPosition({5, 0, 0});
  ball.GetTransform().SetPosition({0, 0, 0});
  FixedStep();
  EXPECT_TRUE(wall.InWorld());
  EXPECT_TRUE(HitsAt({5, 5, 0}));
  EXPECT_EQ(probe.Changes().back(), "enter Ball");
}

TEST_F(Degenerate, RigidBodiesSurviveBadFieldsAndForces) {
  Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  LogCapture log;
  auto& box = Box("Crate", {0, 3, 0}, {1, 1, 1});
  auto& body = box.Object().AddComponent<Rigidbody>();
  body.mass = 0;
  FixedStep();
  EXPECT_TRUE(log.ContainsError("mass 0 is not above zero; using 1 kg"));
  // A bad force is reported by the call itself, while the bad mass and velocity are reported when
  // a step takes the fields.
  body.AddForce({kNaN, 0, 0});
  EXPECT_TRUE(log.ContainsError("AddForce with a non-finite force is ignored"));
  body.velocity = {0, kNaN, 0};
  FixedStep();
  EXPECT_TRUE(log.ContainsError("velocity is not a finite number"));
  body.GetTransform().SetPosition({kNaN, 0, 0});
  FixedSteps(3);
  body.GetTransform().SetPosition({0, 3, 0});
  FixedSteps(150);
  // Half the crate's height above the floor's top at y = 0: after all the bad values it still
  // falls and comes to rest normally.
  EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_TRUE(geometry::IsFinite(body.velocity));
}

TEST_F(Degenerate, AControllerWithBadSettingsStillMovesSafely) {
  Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  LogCapture log;
  SceneObject& o = Make("Player");
  o.SetActive(false);
  auto& cc = o.AddComponent<CharacterController>();
  cc.radius = 0;
  cc.skinWidth = -1;
  cc.slopeLimit = 200;
  o.GetTransform().SetPosition({0, 1, 0});
  o.SetActive(true);
  EXPECT_TRUE(log.ContainsError("radius 0 should be above zero"));
  EXPECT_TRUE(log.ContainsError("skinWidth -1"));
  EXPECT_TRUE(log.ContainsError("slopeLimit 200"));
  // Together 6 m downward from a height of 1 m, so the floor has to stop it despite the bad radius
  // and skin width.
  for (int i = 0; i < 60; ++i) cc.Move({0, -0.1f, 0});
  EXPECT_GT(o.GetTransform().Position().y, -0.01f);
  o.GetTransform().SetPosition({kNaN, 0, 0});
  // Moving from a NaN position has no expected result here; what counts is that the position is
  // finite again after the next placement and move.
  cc.Move({1, 0, 0});
  FixedStep();
  o.GetTransform().SetPosition({0, 1, 0});
  cc.Move({0, -2, 0});
  EXPECT_TRUE(geometry::IsFinite(o.GetTransform().Position()));
}

}  // namespace
}  // namespace trifront::testing
