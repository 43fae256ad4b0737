/*
 * Drives a character controller over floors, steps, walls, ramps and ceilings and checks where its
 * feet end up and which collision flags it reports. Most tests attach a Walker, which turns a
 * walking velocity and its own falling speed into one Move per frame; the others call Move
 * directly to look at a single motion. Walker also keeps the lowest height its feet reached, so
 * the falling tests notice a dip that was corrected before the run ended.
 */
#include "physics/PhysicsFixture.h"

#include <algorithm>

namespace trifront::testing {
namespace {

// Walks its controller every frame the way a player controller would: a walking velocity,
// gravity that builds up while in the air.
class Walker : public Component {
  TRIFRONT_COMPONENT(Walker)
 public:
  Vec3 walk{0, 0, 0};  // metres per second
  float fallSpeed = 0;
  // Starts far above the scene, so the first update replaces it.
  float lowestFeet = 1e9f;
  void OnUpdate() override {
    auto* cc = GetComponent<CharacterController>();
    const float dt = GetTime().deltaTime;
    // On the ground a steady 1 m/s downward remains instead of zero, so each Move still presses
    // against the floor and can find it again. In the air the speed grows from whatever it was.
    fallSpeed = cc->IsGrounded() ? 1.0f : fallSpeed + 9.81f * dt;
    cc->Move((walk - Vec3(0, fallSpeed, 0)) * dt);
    lowestFeet = std::min(lowestFeet, GetTransform().Position().y);
  }
};
TRIFRONT_REGISTER(Walker, Component) {}

class Controller : public PhysicsTest {
 protected:
  // One metre thick and centred at -0.5, so its top is y = 0 and the height of the feet can be
  // compared with zero.
  Controller() { Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }
  // The Walker must sit on the controller's own object, because it finds the controller through
  // GetComponent.
  Walker& Walk(CharacterController& cc, const Vec3& walk) {
    auto& w = cc.Object().AddComponent<Walker>();
    w.walk = walk;
    return w;
  }
  static Vec3 Feet(const CharacterController& cc) { return cc.GetTransform().Position(); }
};

TEST_F(Controller, StandsOnTheFloorAndIsGrounded) {
  auto& cc = Character("Player", {0, 0.5f, 0});
  Walk(cc, {0, 0, 0});
  Frames(60);
  EXPECT_TRUE(cc.IsGrounded());
  EXPECT_EQ(cc.Flags(), kCollidedBelow);
  EXPECT_NEAR(Feet(cc).y, 0, cc.skinWidth * 1.5f);
}

TEST_F(Controller, ClimbsAStepLowerThanItsStepOffset) {
  Box("Step", {3, 0.1f, 0}, {2, 0.2f, 4});  // 0.2 m high, from x = 2
  auto& cc = Character("Player", {0, 0, 0});
  Walk(cc, {3, 0, 0});
  Frames(60);
  // 60 frames at 3 m/s cover 3 m at most, so passing 2.8 means that the climb at x = 2 cost hardly
  // any forward motion.
  EXPECT_GT(Feet(cc).x, 2.8f);
  EXPECT_NEAR(Feet(cc).y, 0.2f, cc.skinWidth * 1.5f);
  EXPECT_TRUE(cc.IsGrounded());
}

TEST_F(Controller, StopsAtAStepHigherThanItsStepOffset) {
  Box("Ledge", {3, 0.25f, 0}, {2, 0.5f, 4});  // 0.5 m high, from x = 2
  auto& cc = Character("Player", {0, 0, 0});
  Walk(cc, {3, 0, 0});
  Frames(60);
  // The body's side rests one skin width short of the face at x = 2, and the feet are a further
  // radius behind that.
  EXPECT_NEAR(Feet(cc).x, 2 - cc.radius - cc.skinWidth, 0.02f);
  EXPECT_NEAR(Feet(cc).y, 0, cc.skinWidth * 1.5f);
  EXPECT_TRUE(cc.Flags() & kCollidedSides);
}

TEST_F(Controller, StopsAtAWallAndSlidesAlongIt) {
  Box("Wall", {2.2f, 2, 0}, {0.4f, 4, 40});  // face at x = 2
  auto& cc = Character("Player", {0, 0, 0});
  Walk(cc, {2, 0, 2});  // into the wall at 45 degrees
  Frames(90);           // 3 m along each axis if nothing stood in the way
  EXPECT_NEAR(Feet(cc).x, 2 - cc.radius - cc.skinWidth, 0.02f);
  EXPECT_GT(Feet(cc).z, 2.8f) << "sliding keeps the motion along the wall";
  EXPECT_NEAR(Feet(cc).y, 0, cc.skinWidth * 1.5f);
  EXPECT_TRUE(cc.Flags() & kCollidedSides);
  EXPECT_TRUE(cc.IsGrounded());
}

TEST_F(Controller, WalksUpGentleSlopesButNotSteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  // The walk has 12 m to spend (240 frames at 3 m/s). At 25 degrees the ramp's top meets the floor
  // near x = 1.8, after almost 8 m, which leaves about 4 m of slope: enough to rise well above 1
  // m.
  for (const Case c : {Case{25, true}, Case{65, false}}) {
    SceneObject& ramp = Make("Ramp");
    ramp.GetTransform().SetPosition({2, 0, 0});
    ramp.GetTransform().SetEulerAngles({0, 0, c.degrees});  // rises toward +x
    ramp.AddComponent<BoxCollider>().size = {20, 0.2f, 10};
    physics.SyncTransforms();
    auto& cc = Character("Player", {-6, 0, 0});
    Walk(cc, {3, 0, 0});
    Frames(240);
    if (c.climbs) {
      EXPECT_GT(Feet(cc).y, 1.0f) << c.degrees;
    } else {
      EXPECT_LT(Feet(cc).y, 0.5f) << c.degrees;
    }
    // The next case builds its own ramp and player, so this pair has to go first.
    engine.Destroy(ramp);
    engine.Destroy(cc.Object());
    Frames(1);
  }
}

TEST_F(Controller, BumpsItsHeadOnACeiling) {
  Box("Ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});  // underside at 2.5
  auto& cc = Character("Player", {0, 0, 0});
  const unsigned f = cc.Move({0, 2, 0});
  EXPECT_TRUE(f & kCollidedAbove);
  // The top of the head is the feet plus the centre's height plus half the body's height. The 2 m
  // move would carry it past the underside if nothing stopped it.
  EXPECT_NEAR(Feet(cc).y + cc.center.y + cc.height / 2, 2.5f - cc.skinWidth, 0.02f);
}

TEST_F(Controller, IsPushedOutWhenLeftInsideSomething) {
  auto& cc = Character("Player", {0, -0.5f, 0});  // half a metre into the floor
  // A zero motion, so any change in height comes from resolving the overlap.
  cc.Move({0, 0, 0});
  EXPECT_NEAR(Feet(cc).y, 0, 0.01f);
}

struct Fall {
  const char* name;
  float timeScale;
  float fixedStep;
  float floorThickness;
  float dropHeight;
  int frames;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

// Derives from PhysicsTest and not from Controller, whose thick floor would hide a fall through
// the thin ones made here.
class ControllerFall : public PhysicsTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(ControllerFall, NeverFallsThroughTheFloor) {
  const Fall& p = GetParam();
  // At a scale of 0.05 a frame lasts under a millisecond of game time, so 3000 frames make about
  // 2.5 s and each downward motion is tiny. The 60 m drop is the opposite: it lands at about 34
  // m/s, more than half a metre per frame against a floor 2 cm thick.
  engine.GetTime().SetTimeScale(p.timeScale);
  engine.GetTime().SetFixedDeltaTime(p.fixedStep);
  Box("Floor", {0, -p.floorThickness / 2, 0}, {40, p.floorThickness, 40});
  auto& cc = Character("Player", {0, p.dropHeight, 0});
  auto& walker = cc.Object().AddComponent<Walker>();
  walker.walk = {1, 0, 0.5f};
  Frames(p.frames);
  EXPECT_GT(walker.lowestFeet, -0.01f);
  EXPECT_TRUE(cc.IsGrounded());
  EXPECT_NEAR(cc.GetTransform().Position().y, 0, cc.skinWidth * 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ControllerFall,
                         ::testing::Values(Fall{"SlowMotion", 0.05f, 0.01f, 1.0f, 0.5f, 3000},
                                           Fall{"SlowMotionThinFloor", 0.05f, 0.01f, 0.02f, 0.05f, 3000},
                                           Fall{"FromHighOntoAThinFloor", 1.0f, 0.02f, 0.02f, 60, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, ANonFiniteMoveIsReportedAndIgnored) {
  auto& cc = Character("Player", {0, 0, 0});
  LogCapture log;
  cc.Move({std::nanf(""), 0, 0});
  EXPECT_TRUE(log.ContainsError("is not a finite motion"));
  EXPECT_TRUE(geometry::IsFinite(Feet(cc)));
  EXPECT_NEAR(Feet(cc).x, 0, 1e-6f);
}

}  // namespace
}  // namespace trifront::testing
