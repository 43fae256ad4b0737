/*
 * Runs rigid bodies through fixed steps of 0.02 s over a wide floor and compares where they end up
 * with simple arithmetic. Tests write fields, forces or transforms between steps, and the next
 * step takes them up. Results are then read back from the body and its transform. The floor's top
 * is at y = 0, so a unit crate at rest has its centre at 0.5.
 */
#include "physics/PhysicsFixture.h"

namespace trifront::testing {
namespace {

class Bodies : public PhysicsTest {
 protected:
  Bodies() { Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }
  Rigidbody& Crate(const std::string& name, const Vec3& position) {
    auto& box = Box(name, position, {1, 1, 1});
    return box.Object().AddComponent<Rigidbody>();
  }
};

TEST_F(Bodies, FallUnderGravityAndComeToRestOnTheFloor) {
  auto& crate = Crate("Crate", {0, 5, 0});
  // Ten steps are 0.2 s, so a speed beyond 1 m/s needs an acceleration of more than 5 m/s².
  FixedSteps(10);
  EXPECT_LT(crate.GetTransform().Position().y, 5.0f);
  EXPECT_LT(crate.velocity.y, -1.0f) << "velocity reads the body's";
  FixedSteps(200);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(crate.velocity), 0, 0.05f);
}

TEST_F(Bodies, FollowTheirFieldsAsTheyChange) {
  auto& crate = Crate("Crate", {0, 5, 0});
  crate.useGravity = false;
  FixedSteps(20);
  EXPECT_NEAR(crate.GetTransform().Position().y, 5.0f, 1e-4f);
  crate.velocity = {2, 0, 0};  // a write is the body's new velocity
  FixedSteps(50);              // one second
  EXPECT_NEAR(crate.GetTransform().Position().x, 2.0f, 0.02f);
  // VelocityChange ignores the mass and cancels the 2 m/s along x. The impulse is divided by the
  // mass, so the new mass of 4 has to count by then: 8 / 4 = 2. Gravity is still off, which keeps
  // the y value exact.
  crate.AddForce({-2, 0, 0}, ForceMode::VelocityChange);
  crate.mass = 4;
  crate.AddForce({0, 8, 0}, ForceMode::Impulse);  // 2 m/s up for 4 kg
  FixedStep();
  EXPECT_NEAR(crate.velocity.x, 0, 1e-3f);
  EXPECT_NEAR(crate.velocity.y, 2, 1e-3f);
  crate.useGravity = true;
  FixedSteps(200);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, AForceActsOverOneStep) {
  auto& crate = Crate("Crate", {0, 5, 0});
  crate.useGravity = false;
  crate.mass = 2;
  crate.AddForce({10, 0, 0});  // 5 m/s² for 0.02 s
  FixedStep();
  EXPECT_NEAR(crate.velocity.x, 0.1f, 1e-4f);
  // The speed stays at 0.1 because the force was used up by the step before; a lasting push needs
  // AddForce before each step.
  FixedStep();
  EXPECT_NEAR(crate.velocity.x, 0.1f, 1e-4f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndPushOthers) {
  auto& pusher = Crate("Pusher", {-3, 0.5f, 0});
  pusher.isKinematic = true;
  auto& crate = Crate("Crate", {0, 0.5f, 0});
  FixedSteps(5);
  // 100 moves of 0.04 bring the pusher from -3 to 1, at 2 m/s. Its front face ends at 1.5, so a
  // crate that was pushed ahead has its centre beyond that.
  for (int i = 0; i < 100; ++i) {
    pusher.GetTransform().Translate({0.04f, 0, 0}, Space::World);
    FixedStep();
  }
  EXPECT_NEAR(pusher.GetTransform().Position().x, 1.0f, 1e-4f) << "Bullet never writes a kinematic body";
  EXPECT_GT(crate.GetTransform().Position().x, 1.5f);
}

TEST_F(Bodies, ATeleportedBodyStartsAgainWhereItWasPut) {
  auto& crate = Crate("Crate", {0, 5, 0});
  FixedSteps(10);
  crate.GetTransform().SetPosition({10, 3, 0});
  FixedStep();
  EXPECT_NEAR(crate.GetTransform().Position().x, 10, 1e-4f);
  // The bounds leave room for one step of falling from the new height of 3, and shut out a return
  // to the old height near 5.
  EXPECT_LT(crate.GetTransform().Position().y, 3);
  EXPECT_GT(crate.GetTransform().Position().y, 2.5f);
}

TEST_F(Bodies, ColliderCentresAndChildrenOfTheBodyMoveWithIt) {
  SceneObject& o = Make("Dumbbell");
  o.GetTransform().SetPosition({0, 3, 0});
  auto& left = o.AddComponent<SphereCollider>();
  left.center = {-1, 0, 0};
  auto& right = o.AddComponent<SphereCollider>();
  right.center = {1, 0, 0};
  auto& sensor = o.AddComponent<BoxCollider>();
  sensor.isTrigger = true;
  // Keeps the two balls level, so that the ray at x = 1 comes down on the right one and the height
  // at rest is exact.
  o.AddComponent<Rigidbody>().freezeRotation = true;
  FixedSteps(150);
  // Rests on both balls, a ball's radius above the floor.
  EXPECT_NEAR(o.GetTransform().Position().y, 0.5f, 0.02f);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({1, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &right);
  // At x = 0 the ray passes between the balls, which end at -0.5 and 0.5. The sensor is then the
  // first thing above the floor, and the filter must ask for triggers to see it.
  ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, kUnlimited, {kAllLayers, QueryTriggers::Collide}));
  EXPECT_EQ(hit.collider, &sensor);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.03f) << "the trigger rode along";
}

TEST_F(Bodies, TheLayerMatrixDecidesWhatBodiesMeet) {
  // The floor is on layer 0. The second crate stays on the default layer and shows that other
  // pairs still collide.
  physics.SetLayerCollision(0, 6, false);
  auto& ghost = Crate("Ghost", {0, 3, 0});
  ghost.Object().SetLayer(6);
  auto& crate = Crate("Crate", {3, 3, 0});
  FixedSteps(100);
  EXPECT_LT(ghost.GetTransform().Position().y, -5) << "falls through the floor";
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, ABodyLeavesItsCollidersStaticWhenItGoes) {
  auto& crate = Crate("Crate", {0, 2, 0});
  auto* box = crate.Object().GetComponent<BoxCollider>();
  EXPECT_FALSE(box->IsStatic());
  crate.SetEnabled(false);
  // No step runs between disabling the body and this check: the collider turns static at once and
  // stays in the world.
  EXPECT_TRUE(box->IsStatic());
  FixedSteps(20);
  EXPECT_NEAR(crate.GetTransform().Position().y, 2, 1e-5f);
  EXPECT_TRUE(box->InWorld());
  crate.SetEnabled(true);
  FixedSteps(20);
  EXPECT_LT(crate.GetTransform().Position().y, 2);
}

}  // namespace
}  // namespace trifront::testing
