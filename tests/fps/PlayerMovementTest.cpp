/*
 * Drives the player rig through its hub, as input would, and measures where the body and the eyes
 * end up. Movement and look are set as plain values that stay until changed, while running,
 * crouching, jumping and zooming are activities that may be refused. Obstacles are placed before
 * the rig is activated, then time passes and positions are compared with the geometry. The last
 * tests cover the field of view, the landing dip and the shaking view.
 */
#include "fps/RigFixture.h"

#include <cmath>

namespace trifront::testing {
namespace {

class PlayerMovementTest : public RigTest {};

TEST_F(PlayerMovementTest, ItWalksAndRunsForward) {
  Rig rig = Build();
  Activate(rig);
  rig.hub->moveInput = {0, 1};
  Run(1);
  const float walked = rig.root->GetTransform().Position().z;
  EXPECT_GT(walked, 3.0f);
  EXPECT_LT(walked, 4.3f);
  // The hub's Run is the activity, while the bare Run(1) lets one second pass.
  ASSERT_TRUE(rig.hub->Run.TryStart());
  Run(1);
  EXPECT_GT(rig.root->GetTransform().Position().z - walked, 6.0f);
}

TEST_F(PlayerMovementTest, RunningEndsWhenCrouchingOrZoomingOrNotGoingForward) {
  Rig rig = Build();
  Activate(rig);
  rig.hub->moveInput = {0, 1};
  ASSERT_TRUE(rig.hub->Run.TryStart());
  ASSERT_TRUE(rig.hub->Crouch.TryStart());
  EXPECT_FALSE(rig.hub->Run.Active());
  // Crouching not only ended the run but also blocks a new one until it stops.
  EXPECT_FALSE(rig.hub->Run.TryStart());
  rig.hub->Crouch.TryStop();
  ASSERT_TRUE(rig.hub->Run.TryStart());
  // Sideways only. The run ends when the movement is next updated, so some time has to pass before
  // the check.
  rig.hub->moveInput = {1, 0};
  Run(0.1f);
  EXPECT_FALSE(rig.hub->Run.Active());
}

TEST_F(PlayerMovementTest, ItJumpsAboutItsJumpHeightAndLands) {
  Rig rig = Build();
  Activate(rig);
  // Lets the body settle on the floor first, since the jump is meant to start from the ground.
  Run(0.2f);
  ASSERT_TRUE(rig.body->IsGrounded());
  ASSERT_TRUE(rig.hub->Jump.TryStart());
  float top = 0;
  // 90 frames are 1.5 s, enough to go up and land. The height is sampled once a frame, so the true
  // peak may fall between samples, hence the tolerance.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    top = std::max(top, rig.root->GetTransform().Position().y);
  }
  EXPECT_NEAR(top, rig.body->jumpHeight, 0.12f);
  EXPECT_TRUE(rig.body->IsGrounded());
  EXPECT_FALSE(rig.hub->Jump.Active());
}

TEST_F(PlayerMovementTest, TheCrouchedPlayerCannotStandUpUnderALowCeiling) {
  Rig rig = Build();
  // A ceiling 1.4 m up from 3 m on.
  Box("Ceiling", {0, 1.6f, 6}, {6, 0.4f, 6});
  Activate(rig);
  ASSERT_TRUE(rig.hub->Crouch.TryStart());
  Run(0.3f);
  EXPECT_NEAR(rig.body->Height(), rig.body->crouchHeight, 1e-3f);
  rig.hub->moveInput = {0, 1};
  Run(1.8f);
  rig.hub->moveInput = {0, 0};
  Run(0.1f);
  // The ceiling begins at z = 3. Without this check the refusals below could be tested in the
  // open.
  ASSERT_GT(rig.root->GetTransform().Position().z, 3.5f) << "crawled under the ceiling";
  // Stopping can be refused as well: the crouch stays active, so state and body height keep
  // telling the same story.
  EXPECT_FALSE(rig.hub->Crouch.TryStop());
  EXPECT_TRUE(rig.hub->Crouch.Active());
  EXPECT_FALSE(rig.hub->Jump.TryStart()) << "no jumping up into it either";
  // Time passes to show that the body does not slowly grow into the ceiling after the refusal.
  Run(0.5f);
  EXPECT_NEAR(rig.body->Height(), rig.body->crouchHeight, 1e-3f);
  // Out in the open again, it stands.
  rig.hub->moveInput = {0, -1};
  // Still crouched, it walks back out from under the edge at z = 3 before it tries to stand.
  Run(2.5f);
  rig.hub->moveInput = {0, 0};
  EXPECT_TRUE(rig.hub->Crouch.TryStop());
  Run(0.5f);
  EXPECT_NEAR(rig.body->Height(), rig.body->standHeight, 1e-3f);
}

TEST_F(PlayerMovementTest, ItClimbsStairsAndSlopes) {
  Rig rig = Build();
  // Five steps of 0.2 m, each a block from the floor up.
  for (int i = 0; i < 5; ++i) Box("Step", {0, 0.1f * (i + 1), 2.3f + 0.6f * i}, {2, 0.2f * (i + 1), 0.6f});
  // And a 20-degree slope rising from the floor beyond the top step (from z = 5.7).
  SceneObject& slope = Box("Slope", {0, 0.55f, 7.6f}, {2, 0.2f, 4.6f}).Object();
  // The negative angle raises the far end, so the ground climbs as z grows.
  slope.GetTransform().SetEulerAngles({-20, 0, 0});
  Sync();
  Activate(rig);
  rig.hub->moveInput = {0, 1};
  float onTop = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // Keeps the last height before z = 5.3. The top step covers z = 4.4 to 5.0 at height 1.0, so
    // the way down beyond it is not recorded.
    if (rig.root->GetTransform().Position().z < 5.3f) onTop = rig.root->GetTransform().Position().y;
  }
  EXPECT_NEAR(onTop, 1.0f, 0.15f) << "up the five steps";
  Run(0.8f);
  const Vec3 feet = rig.root->GetTransform().Position();
  EXPECT_GT(feet.y, 0.4f);
  // The slope's surface leaves the floor near z = 5.7, so the expected height is the distance
  // walked past that point times tan 20°.
  EXPECT_NEAR(feet.y, (feet.z - 5.7f) * std::tan(glm::radians(20.0f)), 0.2f) << "walking up the slope";
}

TEST_F(PlayerMovementTest, LookTurnsTheBodyAndTiltsTheEyesWithinLimits) {
  Rig rig = Build();
  Activate(rig);
  // 30 degrees to the side is taken in full; 200 upwards is far beyond the limit and must stop at
  // maxPitch.
  rig.hub->lookInput = {30, 200};
  Frames(1);
  // Input stays until it is changed, so without this the next frame would turn the body again.
  rig.hub->lookInput = {0, 0};
  EXPECT_NEAR(rig.body->Yaw(), 30, 1e-3f);
  EXPECT_FLOAT_EQ(rig.eyes->Pitch(), rig.eyes->maxPitch);
  Frames(1);
  // For a direction of length 1, the upward part is the sine of the pitch.
  EXPECT_NEAR(rig.eyes->GetTransform().Forward().y, std::sin(glm::radians(rig.eyes->maxPitch)), 1e-3f);
}

TEST_F(PlayerMovementTest, ZoomEasesTheFieldOfViewAndLeavesItForAScope) {
  Rig rig = Build();
  fps::Weapon& rifle = AddWeapon(rig, "8AssaultSniper", fps::FireKind::Scoped);
  rifle.zoomFieldOfView = 15;
  Activate(rig);
  rig.weapons->SelectWeaponByName("8AssaultSniper");
  Run(1);
  ASSERT_TRUE(rig.hub->Zoom.TryStart());
  Run(1);
  EXPECT_FLOAT_EQ(rig.eyes->renderingFieldOfView, 15);
  rig.eyes->renderingFieldOfView = 30;  // the scope slider
  // While the zoom lasts, the easing must not pull the value back to the weapon's 15; only ending
  // the zoom returns it to 60.
  Run(0.2f);
  EXPECT_FLOAT_EQ(rig.eyes->renderingFieldOfView, 30);
  rig.hub->Zoom.TryStop();
  Run(1);
  EXPECT_FLOAT_EQ(rig.eyes->renderingFieldOfView, 60);
}

TEST_F(PlayerMovementTest, TheLandingDipSettlesWhateverTheFrameLength) {
  Rig rig = Build();
  Activate(rig);
  Run(0.5f);
  const Vec3 rest = rig.eyes->GetTransform().LocalPosition();
  // Frames as long as a hitch on a slow phone, and longer.
  for (const double dt : {1.0 / 60, 0.1, 0.2, 0.5}) {
    // The same eyes serve every frame length, so each round must settle before the next landing
    // begins.
    rig.eyes->Land(12);
    Run(0.05f, dt);
    EXPECT_LT(rig.eyes->GetTransform().LocalPosition().y, rest.y - 0.01f) << dt << ": the eyes dip";
    Run(3, dt);
    const Vec3 settled = rig.eyes->GetTransform().LocalPosition();
    // A spring moved in steps that are too long can swing wider each time until its values
    // overflow. The test stops here because later rounds would start from the broken position.
    ASSERT_TRUE(std::isfinite(settled.x) && std::isfinite(settled.y) && std::isfinite(settled.z)) << dt;
    EXPECT_NEAR(settled.y, rest.y, 1e-3f) << dt << ": and come back up";
  }
}

TEST_F(PlayerMovementTest, TheGroundStompShakesTheViewForAWhile) {
  Rig rig = Build();
  Activate(rig);
  const Vec3 rest = rig.eyes->GetTransform().LocalPosition();
  rig.eyes->GroundStomp(1, 2);
  Run(0.1f);
  EXPECT_GT(glm::length(rig.eyes->GetTransform().LocalPosition() - rest), 0.005f);
  // 0.7 s after the stomp the eyes must be back within 1 mm of rest, so the shake leaves no
  // lasting offset.
  Run(0.6f);
  EXPECT_LT(glm::length(rig.eyes->GetTransform().LocalPosition() - rest), 1e-3f);
}

}  // namespace
}  // namespace trifront::testing
