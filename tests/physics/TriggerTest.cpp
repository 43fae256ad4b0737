/*
 * Checks which trigger events a pair of colliders gets as one moves through, jumps across, leaves
 * or is switched off. Probes on either side journal the events, and the tests compare whole
 * journals, so an extra or a missing event fails as well as a wrong one. Most worlds hold a static
 * trigger box and a ball on a kinematic body, and fixed steps find the overlaps. Exits caused by
 * taking a collider away are expected without waiting for a step.
 */
#include "physics/PhysicsFixture.h"

#include <functional>

namespace trifront::testing {
namespace {

using Events = std::vector<std::string>;

class Triggers : public PhysicsTest {};

TEST_F(Triggers, AMoverWalkingThroughGetsOneEnterAndOneExitOnBothSides) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& ball = KinematicBall("Ball", {-3, 0, 0}, 0.25f);
  auto& zoneProbe = Probe(zone);
  auto& ballProbe = Probe(ball);
  for (int i = 0; i < 60; ++i) {
    ball.GetTransform().Translate({0.1f, 0, 0}, Space::World);
    FixedStep();
  }
  EXPECT_EQ(zoneProbe.Changes(), (Events{"enter Ball", "exit Ball"}));
  EXPECT_EQ(ballProbe.Changes(), (Events{"enter Zone", "exit Zone"}));
  // Inside from x = -1.25 to 1.25: about 25 steps, Stay on all but the first.
  EXPECT_NEAR(zoneProbe.Count("stay Ball"), 24, 1);
  EXPECT_EQ(zoneProbe.Count("stay Ball"), ballProbe.Count("stay Zone"));
}

TEST_F(Triggers, AMoverCrossingWithinOneStepStillEntersAndExitsOnce) {
  auto& zone = Box("Zone", {0, 0, 0}, {0.5f, 2, 2}, true);
  auto& ball = KinematicBall("Ball", {-10, 0, 0}, 0.2f);
  auto& probe = Probe(zone);
  // Lets the world take in the starting position, so that the jump below counts as motion from
  // there.
  FixedStep();
  // Neither end of the jump overlaps the zone, so testing end positions alone would find nothing;
  // the path between them has to count. The journal has no stay, as the ball is never inside at
  // the end of a step.
  ball.GetTransform().SetPosition({10, 0, 0});  // 20 m in one step
  FixedStep();
  FixedSteps(3);
  EXPECT_EQ(probe.events, (Events{"enter Ball", "exit Ball"}));
}

TEST_F(Triggers, AFastBodyBulletMovesIsCaughtToo) {
  auto& zone = Box("Zone", {0, 0, 0}, {0.2f, 4, 4}, true);
  auto& ball = Ball("Bullet", {-5, 0, 0}, 0.05f);
  auto& body = ball.Object().AddComponent<Rigidbody>();
  body.useGravity = false;
  // The first step goes from -5 to 3, right across a zone that spans -0.1 to 0.1. Here the
  // simulation moves the ball, not a write to its transform.
  body.velocity = {400, 0, 0};  // 8 m per step
  auto& probe = Probe(zone);
  FixedSteps(5);
  EXPECT_EQ(probe.events, (Events{"enter Bullet", "exit Bullet"}));
}

TEST_F(Triggers, ACharacterMovingFastThroughATriggerIsCaught) {
  Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  auto& zone = Box("Zone", {0, 1, 0}, {0.5f, 2, 4}, true);
  auto& cc = Character("Runner", {-6, 0, 0});
  auto& probe = Probe(zone);
  FixedStep();
  // A single Move spans the whole way from -6 to 6, across a zone that ends at -0.25 and 0.25. The
  // crossing must be found along the path of the Move.
  cc.Move({12, 0, 0});
  FixedSteps(2);
  EXPECT_EQ(probe.events, (Events{"enter Runner", "exit Runner"}));
  EXPECT_NEAR(cc.GetTransform().Position().x, 6, 1e-3f);
}

TEST_F(Triggers, ATeleportCrossesNothing) {
  Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  auto& zone = Box("Zone", {0, 1, 0}, {0.5f, 2, 4}, true);
  auto& cc = Character("Runner", {-6, 0, 0});
  auto& probe = Probe(zone);
  FixedStep();
  // The same 12 m as in the test above, but written to the transform. For a character this is a
  // teleport and the path between does not count, unlike for a kinematic ball, whose transform
  // writes are treated as motion.
  cc.GetTransform().Translate({12, 0, 0}, Space::World);
  FixedSteps(2);
  EXPECT_TRUE(probe.events.empty());
}

TEST_F(Triggers, PairsNeedAMoverAndLayersThatMeet) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  // Overlaps the zone from the start but has no body, so neither of the two is a mover.
  auto& wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
  auto& ball = KinematicBall("Ball", {0, 0, 0}, 0.3f);
  ball.Object().SetLayer(5);
  physics.SetLayerCollision(0, 5, false);
  auto& probe = Probe(zone);
  FixedSteps(3);
  EXPECT_TRUE(probe.events.empty()) << "a static wall never pairs, layer 5 does not meet layer 0";
  // The ball has not moved, so the change to the layer matrix alone makes the pair begin at the
  // next step.
  physics.SetLayerCollision(0, 5, true);
  FixedStep();
  EXPECT_EQ(probe.events, (Events{"enter Ball"}));
  (void)wall;
}

TEST_F(Triggers, TwoTriggersPairWhenOneMoves) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& sensor = KinematicBall("Sensor", {0, 0, 0}, 0.3f);
  // Set after the builder's sync; the step below takes it up.
  sensor.isTrigger = true;
  auto& zoneProbe = Probe(zone);
  auto& sensorProbe = Probe(sensor);
  FixedStep();
  EXPECT_EQ(zoneProbe.events, (Events{"enter Sensor"}));
  EXPECT_EQ(sensorProbe.events, (Events{"enter Zone"}));
}

// One way for a collider to leave the world: the name labels the test case and the function
// carries it out.
struct Leaving {
  const char* name;
  std::function<void(Engine&, Collider&)> leave;
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Leaving& l, std::ostream* os) { *os << l.name; }

class TriggerLeaving : public PhysicsTest, public ::testing::WithParamInterface<Leaving> {};

// Whatever takes a collider out of the world while it is inside, the other side hears Exit
// once, at that moment, and nothing after.
TEST_P(TriggerLeaving, DeliversExitOnceWhenTheColliderGoesWhileInside) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& ball = KinematicBall("Ball", {0, 0, 0}, 0.3f);
  auto& zoneProbe = Probe(zone);
  FixedSteps(2);
  ASSERT_EQ(zoneProbe.Changes(), (Events{"enter Ball"}));
  GetParam().leave(engine, ball);
  // One frame runs before the check, so that a way of leaving that completes within the frame is
  // covered too.
  Frames(1);
  EXPECT_EQ(zoneProbe.Changes(), (Events{"enter Ball", "exit Ball"}));
  FixedSteps(3);
  EXPECT_EQ(zoneProbe.Changes(), (Events{"enter Ball", "exit Ball"}));
  // Changes drops the stays, so this looks at the raw journal: no stay may follow the exit.
  EXPECT_EQ(zoneProbe.events.back(), "exit Ball");
}

// The lambda at the end names the cases after their entries. GoogleTest requires such names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaving,
    ::testing::Values(Leaving{"Disabled", [](Engine&, Collider& c) { c.SetEnabled(false); }},
                      Leaving{"Deactivated", [](Engine&, Collider& c) { c.Object().SetActive(false); }},
                      Leaving{"Destroyed", [](Engine& e, Collider& c) { e.Destroy(c.Object()); }},
                      Leaving{"ComponentDestroyed", [](Engine& e, Collider& c) { e.Destroy(c); }},
                      Leaving{"ZoneDisabled", [](Engine&, Collider& c) {
                                // The trigger side going: the ball's side must hear it.
                                c.Object().GetEngine().FindPath("Zone")->GetComponent<BoxCollider>()->SetEnabled(false);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, TheObjectThatLeavesHearsExitWhenOnlyItsColliderGoes) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& ball = KinematicBall("Ball", {0, 0, 0}, 0.3f);
  auto& ballProbe = Probe(ball);
  FixedStep();
  ball.SetEnabled(false);
  // No step or frame has run since SetEnabled(false), so the exit is delivered inside that call.
  // Coming back differs: the new enter needs a fixed step to find the overlap.
  EXPECT_EQ(ballProbe.Changes(), (Events{"enter Zone", "exit Zone"}));
  ball.SetEnabled(true);
  FixedStep();
  EXPECT_EQ(ballProbe.Changes(), (Events{"enter Zone", "exit Zone", "enter Zone"}));
  (void)zone;
}

// A handler that switches colliders off in the middle of the events of a step.
class Switcher : public Component {
  TRIFRONT_COMPONENT(Switcher)
 public:
  void OnTriggerEnter(Collider& other) override {
    // Both calls take colliders out from inside an event that the step is still delivering, so the
    // pairs change while events are going out.
    other.SetEnabled(false);
    Object().GetComponent<Collider>()->SetEnabled(false);
  }
};
TRIFRONT_REGISTER(Switcher, Component) {}

TEST_F(Triggers, HandlersMayDisableCollidersWhileEventsAreOut) {
  auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  // Both balls lie inside the zone, which spans -2 to 2, so the one step below finds two pairs.
  auto& a = KinematicBall("A", {-1, 0, 0}, 0.3f);
  auto& b = KinematicBall("B", {1, 0, 0}, 0.3f);
  zone.Object().AddComponent<Switcher>();
  auto& probeA = Probe(a);
  auto& probeB = Probe(b);
  FixedStep();
  // The first enter turned both the zone and that ball off; the other ball's pair died with
  // the zone before it was announced, so it hears nothing at all.
  const Events& first = probeA.events.empty() ? probeB.events : probeA.events;
  // Which ball is announced first is left open. The one with an empty journal counts as second; if
  // both were empty or both had events, one of the checks below would fail.
  const Events& second = probeA.events.empty() ? probeA.events : probeB.events;
  EXPECT_EQ(first, (Events{"enter Zone", "exit Zone"}));
  EXPECT_TRUE(second.empty());
  FixedSteps(2);
  EXPECT_FALSE(zone.InWorld());
}

}  // namespace
}  // namespace trifront::testing
