// The computer player's legs: move-stick directions in the body's frame, and a walk along
// the navigation mesh round a wall to a place behind it, and the computer player getting past
// a wall the mesh knows nothing of (its way runs straight through it).

#include "AutopilotYard.h"
#include "game/autopilot/AutopilotNavigator.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trifront {
namespace {

TEST(AutopilotNavigator, DirectionsInTheBodysFrame) {
  struct Case {
    Vec3 direction;
    float yaw;
    Vec2 stick;
  } cases[] = {
      {{0, 0, 1}, 0, {0, 1}},   {{1, 0, 0}, 0, {1, 0}},    {{0, 0, -1}, 0, {0, -1}},
      {{1, 0, 0}, 90, {0, 1}},  {{0, 0, 1}, 90, {-1, 0}},  {{0, 0, 5}, 180, {0, -1}},
      {{0, 3, 0}, 0, {0, 0}},   {{0, 0, 0}, 45, {0, 0}},
  };
  for (const Case& c : cases) {
    const Vec2 s = AutopilotNavigator::ToLocal(c.direction, c.yaw);
    EXPECT_NEAR(s.x, c.stick.x, 1e-4f) << c.direction.x << "," << c.direction.z << " yaw " << c.yaw;
    EXPECT_NEAR(s.y, c.stick.y, 1e-4f) << c.direction.x << "," << c.direction.z << " yaw " << c.yaw;
  }
}

TEST(AutopilotNavigator, WalksRoundAWallToThePlaceBehindIt) {
  testing::AutopilotYard yard(1, false);
  ASSERT_TRUE(yard.Load({0, 0, -10}, 0, {{{0, 0, 0}, {16, 3, 0.6f}}}, {}));
  const Vec3 goal{0, 0, 8};
  AutopilotNavigator legs;
  ASSERT_TRUE(legs.Go(*yard.nav, yard.PlayerFeet(), goal, 0));
  EXPECT_GE(legs.Path().corners.size(), 3u) << "the path bends round the wall";
  EXPECT_GT(legs.Remaining(yard.PlayerFeet()), 18.0f);
  // The stick only, as the player's move control; the body keeps facing north.
  const bool arrived = yard.RunUntil(
      [&] {
        const Vec2 stick = legs.Steer(yard.PlayerFeet(), yard.Body().Yaw(), yard.Seconds());
        yard.input->SetControlVector("Move", stick);
        return legs.Arrived(yard.PlayerFeet(), 0.8f);
      },
      20);
  EXPECT_TRUE(arrived) << "stopped at " << yard.PlayerFeet().x << "," << yard.PlayerFeet().z;
  EXPECT_FALSE(legs.Stuck());
}

TEST(AutopilotNavigator, NoWayThereStandsStill) {
  testing::AutopilotYard yard(1, false);
  ASSERT_TRUE(yard.Load({0, 0, -10}, 0, {}, {}));
  AutopilotNavigator legs;
  EXPECT_FALSE(legs.Go(*yard.nav, yard.PlayerFeet(), {500, 40, 500}, 0)) << "off the mesh";
  EXPECT_EQ(legs.Steer(yard.PlayerFeet(), 0, 0), Vec2(0, 0));
}

// Pushing into a wall off the mesh counts as stuck however often the way is planned again.
TEST(AutopilotNavigator, PushingIntoAWallIsStuckThroughReplans) {
  testing::AutopilotYard yard(1, false);
  ASSERT_TRUE(yard.Load({0, 0, -4}, 0, {{{0, 0, 0}, {16, 3, 0.6f}, false}}, {}));
  AutopilotNavigator legs;
  double stuckAt = -1;
  yard.RunUntil(
      [&] {
        // A destination that wanders a little further each moment, as a soldier walking about.
        const double t = yard.Seconds();
        legs.Go(*yard.nav, yard.PlayerFeet(), {float(std::fmod(t, 4.0)) - 2, 0, 10}, t);
        yard.input->SetControlVector("Move", legs.Steer(yard.PlayerFeet(), yard.Body().Yaw(), t));
        if (legs.Stuck() && stuckAt < 0) stuckAt = t;
        return stuckAt >= 0;
      },
      10);
  EXPECT_GE(stuckAt, AutopilotNavigator::kStuckSeconds);
  EXPECT_LT(yard.PlayerFeet().z, 0) << "the wall holds it";
}

// The soldier stands beyond a wall the mesh does not know, with open ground at either end:
// caught on it, the player steps back and goes round, and wins.
TEST(AutopilotNavigator, GetsRoundAWallOffTheMesh) {
  struct Case {
    const char* name;
    std::vector<testing::AutopilotYard::Wall> walls;
  } cases[] = {
      {"centred", {{{0, 0, 0}, {20, 3, 0.6f}, false}}},
      {"to the east", {{{4, 0, 0}, {24, 3, 0.6f}, false}}},
      {"with a niche", {{{0, 0, 0}, {20, 3, 0.6f}, false}, {{-2.5f, 0, -1.5f}, {0.6f, 3, 3}, false},
                        {{2.5f, 0, -1.5f}, {0.6f, 3, 3}, false}}},
  };
  for (const Case& c : cases) {
    for (const uint64_t seed : {1u, 2u, 3u}) {
      testing::AutopilotYard yard(seed);
      ASSERT_TRUE(yard.Load({0, 0, -14}, 0, c.walls, {{{0, 0, 12}, 180, 40}}));
      const bool won =
          yard.RunUntil([&] { return yard.SoldiersAlive() == 0 || yard.PlayerDead(); }, 120) && !yard.PlayerDead();
      EXPECT_TRUE(won) << c.name << ", seed " << seed << ": at " << yard.PlayerFeet().x << "," << yard.PlayerFeet().z
                       << " after " << yard.Seconds() << " s";
    }
  }
}

}  // namespace
}  // namespace trifront
