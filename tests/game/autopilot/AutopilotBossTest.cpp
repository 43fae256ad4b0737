// The computer player and a boss, whose gun hurts whoever is within its reach through any
// wall: it never lets the boss come that near, and fights it from where it stands still.

#include "AutopilotYard.h"
#include "game/enemies/BossAIScript.h"
#include "platform/fps/PlayerDamageHandler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trifront {
namespace {

float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(AutopilotBoss, NeverComesWithinItsReach) {
  struct Case {
    const char* what;
    Vec3 player;
    Vec3 boss;
  } cases[] = {
      {"starts inside where it wakes", {0, 0, -8}, {0, 0, 8}},
      {"starts near its reach", {0, 0, -4}, {0, 0, 8}},
      {"starts where it stands still", {0, 0, -16}, {0, 0, 10}},
      {"across a low wall", {-6, 0, -10}, {6, 0, 6}},
  };
  for (const Case& c : cases) {
    for (const uint64_t seed : {1u, 2u, 3u}) {
      testing::AutopilotYard yard(seed);
      ASSERT_TRUE(yard.Load(c.player, 0, {{{0, 0, -2}, {6, 1.1f, 0.5f}}}, {}, {c.boss}));
      BossAIScript* boss = yard.Boss();
      ASSERT_TRUE(boss);
      const float health = boss->health;
      float nearest = 1e9f;
      yard.RunUntil(
          [&] {
            if (!boss->IsDead()) nearest = std::min(nearest, Flat(yard.PlayerFeet(), boss->GetTransform().Position()));
            return yard.PlayerDead();
          },
          40);
      EXPECT_GT(nearest, boss->AttackDistance) << c.what << ", seed " << seed;
      EXPECT_EQ(yard.Health().CurrentHealth, yard.Health().MaxHealth) << c.what << ", seed " << seed;
      EXPECT_LT(boss->health, health) << c.what << ", seed " << seed << ": fought from afar";
    }
  }
}

}  // namespace
}  // namespace trifront
