/*
 * Hangs rods from the world or from each other and checks that hinge and cone twist joints hold
 * their anchors, keep their limits and follow their bodies in and out of the world. Joint fields
 * are set right after the component is added and before the first fixed step, and the tests then
 * step the simulation and measure the poses. The last test covers a different rule: a dynamic body
 * and a character controller on one object are reported as two writers of its transform.
 */
#include "physics/PhysicsFixture.h"

#include "platform/physics/Joint.h"

#include <cmath>

namespace trifront::testing {
namespace {

class Joints : public PhysicsTest {
 protected:
  // A rod 1 m long, so its ends are at local y = 0.5 and -0.5, which the anchors below rely on.
  Rigidbody& Link(const std::string& name, const Vec3& position) {
    auto& box = Box(name, position, {0.2f, 1, 0.2f});
    return box.Object().AddComponent<Rigidbody>();
  }
  // A rod hung from the world at its top end, free to swing about z, tipped to the side.
  HingeJoint& Pendulum(Rigidbody& rod) {
    // Tipped before the hinge is added, so the tilted pose is the one the hinge starts from.
    rod.GetTransform().SetEulerAngles({0, 0, 60});
    auto& hinge = rod.Object().AddComponent<HingeJoint>();
    hinge.anchor = {0, 0.5f, 0};
    hinge.axis = {0, 0, 1};
    hinge.useLimits = false;
    return hinge;
  }
  // The rod's turn about z, -180 to 180 degrees.
  static float Swing(const Rigidbody& rod) {
    const float z = rod.GetTransform().EulerAngles().z;
    // Brings angles above 180 to the negative side, so 350 becomes -10 and a swing past the
    // vertical does not look like a jump.
    return z > 180 ? z - 360 : z;
  }
  // The gap in world space between a point on each body; it stays near zero while a joint holds
  // the two points together.
  static float Distance(const Transform& a, const Vec3& localA, const Transform& b, const Vec3& localB) {
    return glm::length(a.TransformPoint(localA) - b.TransformPoint(localB));
  }
};

TEST_F(Joints, AHingeToTheWorldSwingsAboutItsAxisAroundItsAnchor) {
  Rigidbody& rod = Link("Rod", {0, 5, 0});
  HingeJoint& hinge = Pendulum(rod);
  // Taken before any step: with the rod's centre at y = 5 and a tilt of 60 degrees, the top end is
  // near (-0.43, 5.25, 0).
  const Vec3 pivot = rod.GetTransform().TransformPoint(hinge.anchor);
  FixedSteps(25);
  ASSERT_TRUE(hinge.IsActive());
  const Transform& t = rod.GetTransform();
  EXPECT_LT(glm::length(t.TransformPoint(hinge.anchor) - pivot), 0.02f) << "the top stays on the pivot";
  EXPECT_NEAR(t.Position().z, 0, 0.01f) << "it swings in its plane";
  EXPECT_LT(std::abs(Swing(rod)), 59.0f) << "it has swung down from 60 degrees";
}

TEST_F(Joints, AHingeKeepsWithinItsLimits) {
  Rigidbody& rod = Link("Rod", {0, 5, 0});
  HingeJoint& hinge = Pendulum(rod);
  hinge.useLimits = true;
  // Limits count from the pose the hinge started in, not from the vertical: 60 degrees may fall to
  // 50, and the check allows 3 more for the solver.
  hinge.minAngle = -10;
  hinge.maxAngle = 10;
  float lowest = 90;
  for (int i = 0; i < 100; ++i) {
    FixedStep();
    // Taken after every step, so an overshoot that springs back still counts.
    lowest = std::min(lowest, Swing(rod));
  }
  EXPECT_GT(lowest, 60 - 10 - 3.0f) << "it may fall only 10 degrees from where it started";
}

TEST_F(Joints, AConeTwistHoldsTwoBodiesTogetherAtTheAnchor) {
  Rigidbody& upper = Link("Upper", {0, 5, 0});
  upper.isKinematic = true;
  Rigidbody& lower = Link("Lower", {0, 4, 0});
  auto& shoulder = lower.Object().AddComponent<ConeTwistJoint>();
  shoulder.connectedBody = &upper;
  // The lower rod's top and the upper rod's bottom both lie at y = 4.5, so the joint starts with
  // no gap to close.
  shoulder.anchor = {0, 0.5f, 0};
  shoulder.axis = {0, 1, 0};
  lower.velocity = {3, 0, 0};  // a kick
  FixedSteps(50);
  ASSERT_TRUE(shoulder.IsActive());
  EXPECT_LT(Distance(lower.GetTransform(), {0, 0.5f, 0}, upper.GetTransform(), {0, -0.5f, 0}), 0.05f);
  // Hanging straight down puts the centre at y = 4, the lowest the joint allows; a swing can only
  // raise it.
  EXPECT_GT(lower.GetTransform().Position().y, 3.9f) << "held up, not fallen";
}

TEST_F(Joints, ABodyLeavingAndComingBackDropsAndRemakesTheJoint) {
  Rigidbody& upper = Link("Upper", {0, 5, 0});
  upper.isKinematic = true;
  Rigidbody& lower = Link("Lower", {0, 4, 0});
  auto& joint = lower.Object().AddComponent<ConeTwistJoint>();
  joint.connectedBody = &upper;
  joint.anchor = {0, 0.5f, 0};
  FixedSteps(2);
  ASSERT_TRUE(joint.IsActive());
  upper.SetEnabled(false);
  FixedSteps(5);
  EXPECT_FALSE(joint.IsActive());
  // By now the lower rod has fallen freely for five steps, and the joint must still become active
  // again.
  upper.SetEnabled(true);
  FixedSteps(2);
  EXPECT_TRUE(joint.IsActive());
  engine.Destroy(upper.Object());
  FixedSteps(5);
  EXPECT_FALSE(joint.IsActive());
  EXPECT_LT(lower.GetTransform().Position().y, 4.0f) << "free, it falls";
}

TEST_F(Joints, ADynamicBodyAndACharacterOnOneObjectAreReported) {
  CharacterController& walker = Character("Walker", {0, 0, 0});
  // Opened once the character exists, so it records what follows when the body is added.
  LogCapture log;
  walker.Object().AddComponent<Rigidbody>();
  FixedStep();  // a body claims its object once its fields are taken
  EXPECT_TRUE(log.ContainsError("two writers drive the transform of 'Walker': CharacterController on 'Walker' already "
                                "does, and Rigidbody on 'Walker' moves it (a dynamic body) too"));
}

}  // namespace
}  // namespace trifront::testing
