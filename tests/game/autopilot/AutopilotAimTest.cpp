// The computer player's aim turns no faster than its turn rate, waits out its reaction, and
// its error shrinks with time on the target.

#include "game/autopilot/AutopilotAim.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trifront {
namespace {

// Turns the view by the aim's steps, as the player's look would.
struct View {
  Vec3 eye{0, 1.6f, 0};
  AimAngles angles;
  float longestTurn = 0;  // degrees in one frame
  void Steps(AutopilotAim& aim, int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
      const Vec2 turn = aim.Step(eye, angles, dt);
      longestTurn = std::max(longestTurn, glm::length(turn));
      angles.yaw = AutopilotAim::Wrap(angles.yaw + turn.x);
      angles.pitch += turn.y;
    }
  }
};

TEST(AutopilotAim, AnglesAndWrapping) {
  struct Case {
    Vec3 to;
    float yaw, pitch;
  } cases[] = {
      {{0, 1.6f, 10}, 0, 0},     {{10, 1.6f, 0}, 90, 0},  {{-10, 1.6f, 0}, -90, 0},
      {{0, 1.6f, -10}, 180, 0},  {{0, 11.6f, 10}, 0, 45}, {{0, -8.4f, 10}, 0, -45},
  };
  for (const Case& c : cases) {
    const AimAngles a = AutopilotAim::AnglesTo({0, 1.6f, 0}, c.to);
    EXPECT_NEAR(std::abs(AutopilotAim::Wrap(a.yaw - c.yaw)), 0, 1e-3f) << c.to.x << "," << c.to.z;
    EXPECT_NEAR(a.pitch, c.pitch, 1e-3f);
  }
  struct WrapCase {
    float in, out;
  } wraps[] = {{190, -170}, {-190, 170}, {540, 180}, {-180, 180}, {359, -1}, {0, 0}, {NAN, 0}, {INFINITY, 0}};
  for (const WrapCase& w : wraps) EXPECT_FLOAT_EQ(AutopilotAim::Wrap(w.in), w.out) << w.in;
}

TEST(AutopilotAim, NoFrameTurnsFasterThanTheTurnRate) {
  // A target behind and above, at frame steps from very short to very long.
  for (const float dt : {1.0f / 240, 1.0f / 60, 1.0f / 20, 0.25f}) {
    AimSettings s;
    s.reactionSeconds = 0;
    AutopilotAim aim(s);
    Random random(3);
    View view;
    aim.Track(7, {-3, 8, -10}, random);
    view.Steps(aim, static_cast<int>(3 / dt), dt);
    EXPECT_LE(view.longestTurn, s.turnRate * dt * 1.0001f) << "dt " << dt;
    EXPECT_GT(view.longestTurn, s.turnRate * dt * 0.5f) << "a far turn goes near full rate, dt " << dt;
    EXPECT_TRUE(aim.OnTarget(view.eye, view.angles)) << "dt " << dt;
  }
}

TEST(AutopilotAim, HoldsStillForItsReactionThenSettles) {
  AimSettings s;
  AutopilotAim aim(s);
  Random random(11);
  View view;
  aim.Track(1, {10, 1.6f, 10}, random);
  const int reactionFrames = static_cast<int>(s.reactionSeconds * 60) - 1;
  view.Steps(aim, reactionFrames, 1.0f / 60);
  EXPECT_EQ(view.longestTurn, 0) << "it moved before it could have reacted";
  EXPECT_FALSE(aim.OnTarget(view.eye, view.angles));
  view.Steps(aim, 60, 1.0f / 60);
  EXPECT_TRUE(aim.OnTarget(view.eye, view.angles));

  // The same target again: no new reaction; another one: a new one.
  aim.Track(1, {10, 1.6f, 10}, random);
  EXPECT_TRUE(aim.OnTarget(view.eye, view.angles));
  aim.Track(2, {10, 1.6f, 10}, random);
  EXPECT_FALSE(aim.OnTarget(view.eye, view.angles)) << "a new target is not fired at before the reaction";
}

TEST(AutopilotAim, ErrorHalvesWithTimeOnTarget) {
  AimSettings s;
  s.reactionSeconds = 0;
  AutopilotAim aim(s);
  Random random(5);
  View view;
  aim.Track(1, {0, 1.6f, 30}, random);
  const float first = aim.Error();
  EXPECT_GT(first, 0);
  EXPECT_LE(first, s.startError);
  view.Steps(aim, static_cast<int>(s.errorHalfLife * 60), 1.0f / 60);
  EXPECT_NEAR(aim.Error(), first / 2, first * 0.05f);
  view.Steps(aim, 300, 1.0f / 60);
  EXPECT_LT(aim.Error(), first / 100);
  // The view ends on the target itself.
  const AimAngles want = AutopilotAim::AnglesTo(view.eye, {0, 1.6f, 30});
  EXPECT_NEAR(AutopilotAim::Wrap(view.angles.yaw - want.yaw), 0, 0.05f);
  EXPECT_NEAR(view.angles.pitch - want.pitch, 0, 0.05f);
}

TEST(AutopilotAim, PausedOrIdleItDoesNotTurn) {
  AutopilotAim aim;
  Random random(1);
  EXPECT_EQ(aim.Step({0, 0, 0}, {}, 1.0f / 60), Vec2(0, 0)) << "idle";
  aim.LookAt({5, 0, 5});
  EXPECT_EQ(aim.Step({0, 0, 0}, {}, 0), Vec2(0, 0)) << "no time passed";
  EXPECT_EQ(aim.Step({0, 0, 0}, {}, NAN), Vec2(0, 0)) << "a broken frame time";
}

}  // namespace
}  // namespace trifront
