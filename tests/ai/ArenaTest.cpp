// The Arena's two squads fight to the last soldier, the same way for the same seed.

#include "ArenaFight.h"

#include "platform/ai/AiSystem.h"
#include "support/TempDir.h"
#include "support/allocations/AllocationCounter.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

constexpr double kLongestFight = 150;  // seconds of game time

TEST(Arena, SquadsFightToTheLastSoldierOfATeam) {
  testing::TempDir cache;
  ArenaFight fight(7, cache.Path());
  ASSERT_TRUE(fight.Loaded());
  fight.Run(kLongestFight);
  EXPECT_EQ(fight.Soldiers(), 7);
  EXPECT_TRUE(fight.Over()) << "after " << fight.Seconds() << " s: " << fight.Alive(1) << " against "
                            << fight.Alive(0);
  EXPECT_GE(fight.Deaths().size(), 3u);
  EXPECT_GT(fight.Shots(), 20u);
  for (const std::string& d : fight.Deaths()) std::printf("  %s\n", d.c_str());
}

TEST(Arena, SameSeedGivesTheSameFight) {
  testing::TempDir cache;
  ArenaFight first(21, cache.Path());
  ArenaFight second(21, cache.Path());
  ASSERT_TRUE(first.Loaded() && second.Loaded());
  first.Run(kLongestFight);
  second.Run(kLongestFight);
  EXPECT_EQ(first.Deaths(), second.Deaths());
  EXPECT_EQ(first.Shots(), second.Shots());
  EXPECT_DOUBLE_EQ(first.Seconds(), second.Seconds());
  ASSERT_FALSE(first.Deaths().empty());
}

TEST(Arena, SightRaysKeepToTheFrameBudget) {
  testing::TempDir cache;
  ArenaFight fight(3, cache.Path());
  ASSERT_TRUE(fight.Loaded());
  uint64_t last = 0;
  for (int i = 0; i < 600 && !fight.Over(); ++i) {
    fight.Step();
    const uint64_t rays = fight.Ai().RaysCast();
    EXPECT_LE(rays - last, uint64_t(AiSystem::kSightRaysPerFrame));
    last = rays;
  }
}

TEST(Arena, SteadyFramesOfTheFirefightAllocateNothing) {
  testing::TempDir cache;
  ArenaFight fight(7, cache.Path());
  ASSERT_TRUE(fight.Loaded());
  // Half-second stretches of the fight in which rounds fly and nobody dies nor is carried
  // off, then or in the stretch before (a ragdoll's bodies join the world a step late), are
  // steady; the first dozen let the engine's lists and the pools of bullets, sparks and holes
  // grow to the fight's size.
  int steady = 0;
  long allocated = 0;
  size_t deathsBefore = 0;
  while (!fight.Over() && fight.Seconds() < 90) {
    const size_t deaths = fight.Deaths().size();
    const bool afterDeath = deaths != deathsBefore;
    deathsBefore = deaths;
    const uint64_t shots = fight.Shots();
    const int bodies = fight.Bodies();
    testing::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) fight.Step();
    const long n = counter.Stop();
    if (afterDeath || fight.Shots() == shots || fight.Deaths().size() != deaths || fight.Bodies() != bodies) continue;
    if (++steady > 12) allocated += n;
  }
  EXPECT_GT(steady, 16);
  EXPECT_EQ(allocated, 0);
}

}  // namespace
}  // namespace trifront
