// The computer player fights through the yard: it finds the soldiers, kills them and lives,
// the same way for the same seed, touching the game only through the player's controls.

#include "AutopilotYard.h"
#include "platform/fps/FirstPersonController.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

// Crouching in the open shelters nobody, so the approach has low walls to fight from.
const std::vector<testing::AutopilotYard::Wall> kCover = {
    {{-6, 0, -4}, {4, 1.1f, 0.5f}}, {{6, 0, -4}, {4, 1.1f, 0.5f}}, {{0, 0, 3}, {5, 2.5f, 0.5f}},
    {{-10, 0, 8}, {0.5f, 2.5f, 5}}, {{0, 0, -10}, {4, 1.1f, 0.5f}},
};
const std::vector<testing::YardSoldier> kSquad = {
    {{-8, 0, 14}, 180, 40}, {{0, 0, 16}, 180, 40}, {{9, 0, 12}, 200, 40},
};

struct Outcome {
  bool won = false;
  double seconds = 0;
  Vec3 feet{0};
  int left = 0;
};

Outcome Fight(uint64_t seed) {
  testing::AutopilotYard yard(seed);
  Outcome o;
  EXPECT_TRUE(yard.Load({0, 0, -16}, 0, kCover, kSquad));
  o.won = yard.RunUntil([&] { return yard.SoldiersAlive() == 0 || yard.PlayerDead(); }, 150) && !yard.PlayerDead();
  o.seconds = yard.Seconds();
  o.feet = yard.PlayerFeet();
  o.left = yard.SoldiersAlive();
  return o;
}

TEST(AutopilotFight, KillsTheSquadAndLives) {
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u}) {
    const Outcome o = Fight(seed);
    EXPECT_TRUE(o.won) << "seed " << seed << " after " << o.seconds << " s, " << o.left << " left";
  }
}

TEST(AutopilotFight, SameSeedSameFight) {
  const Outcome a = Fight(9), b = Fight(9);
  EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
  EXPECT_EQ(a.feet, b.feet);
}

}  // namespace
}  // namespace trifront
