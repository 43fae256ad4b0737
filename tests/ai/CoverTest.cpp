/*
 * Checks which places beside walls count as cover and how a soldier of combat style 1 uses them.
 * Each test sets build before LoadYard, so the walls belong to the yard from the start. The first
 * test reads the list of cover spots directly. The other two add a dummy enemy and a soldier, step
 * frames until the cover phase or cover index changes, and then check the outcome by geometry.
 */
#include "platform/ai/CoverMap.h"

#include "AiFixture.h"
#include "platform/ai/AiLayers.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

using testing::AiTest;

// True when a ray from the enemy's eye to the soldier's chest meets the world first.
bool Sheltered(PhysicsSystem& physics, const Vec3& enemyEye, const Soldier& s) {
  // The aim point drops from 1.2 m to 0.7 m with the crouch, so a low wall is judged against the
  // posture the soldier really has.
  const Vec3 chest = s.GetTransform().Position() + Vec3(0, s.Crouching() ? 0.7f : 1.2f, 0);
  QueryFilter filter;
  filter.layerMask = ai::kSightMask;
  RaycastHit hit;
  // The reach ends at the chest, so a wall standing behind the soldier does not pass for shelter.
  return physics.Raycast(enemyEye, chest - enemyEye, hit, glm::distance(chest, enemyEye), filter);
}

TEST_F(AiTest, CoverSpotsAreFoundBesideObstaclesWaistHighOrMore) {
  build = [this](Scene& scene) {
    Wall(scene, "Low", Vec3(-8, 0, 0), Vec3(4, 1.25f, 0.5f));
    Wall(scene, "High", Vec3(8, 0, 0), Vec3(4, 2.5f, 0.5f));
    Wall(scene, "Kerb", Vec3(0, 0, 10), Vec3(4, 0.25f, 0.5f));
  };
  LoadYard();
  Frames(1);
  int low = 0, high = 0, kerb = 0;
  for (const CoverSpot& spot : ai.Cover().Spots()) {
    const Vec3& p = spot.position;
    if (std::abs(p.z - 10) < 1.5f && std::abs(p.x) < 3) ++kerb;
    // Drops spots that belong to neither wall, such as those by the kerb at z = 10; for the rest
    // the sign of x tells low from high.
    if (std::abs(p.z) > 1.5f || std::abs(p.x) > 12) continue;
    (p.x < 0 ? low : high) += 1;
    EXPECT_EQ(spot.low, p.x < 0) << "at " << p.x << ", " << p.z;
  }
  EXPECT_GE(low, 4) << "both long sides of the low wall";
  EXPECT_GE(high, 4);
  EXPECT_EQ(kerb, 0) << "a kerb hides nobody";
}

TEST_F(AiTest, TacticalSoldierEndsBehindCoverFromItsEnemy) {
  // Open ground between the soldier and its enemy but for two low walls off to the sides.
  build = [this](Scene& scene) {
    Wall(scene, "WallLeft", Vec3(-5, 0, 6), Vec3(3, 1.25f, 0.5f));
    Wall(scene, "WallRight", Vec3(6, 0, 4), Vec3(3, 1.25f, 0.5f));
  };
  LoadYard();
  AiTarget& enemy = Dummy("Player", Vec3(0, 0, 18), 1);
  Soldier& s = SpawnSoldier("Rifleman", Vec3(0, 0, -2), 0, 0, [](Soldier& soldier) {
    soldier.combatStyle = 1;
    soldier.reactionSeconds = 0.3f;
  });
  const Vec3 enemyEye = enemy.GetTransform().Position() + Vec3(0, 1.55f, 0);
  ASSERT_TRUE(RunUntil([&] { return s.GetCoverPhase() == Soldier::CoverPhase::Hiding; }, 10));
  EXPECT_GE(s.CoverIndex(), 0);
  EXPECT_TRUE(s.Crouching());
  EXPECT_TRUE(Sheltered(physics, enemyEye, s)) << "at " << s.GetTransform().Position().x << ", "
                                               << s.GetTransform().Position().z;
  // It comes out to fire, then goes back down.
  ASSERT_TRUE(RunUntil([&] { return s.GetCoverPhase() == Soldier::CoverPhase::Peeking; }, 5));
  ASSERT_TRUE(RunUntil([&] { return s.GetCoverPhase() == Soldier::CoverPhase::Hiding; }, 5));
  EXPECT_TRUE(Sheltered(physics, enemyEye, s));
}

TEST_F(AiTest, TacticalSoldierChangesCoverWhenFlanked) {
  build = [this](Scene& scene) {
    Wall(scene, "Wall", Vec3(0, 0, 4), Vec3(3, 1.25f, 0.5f));
    // This wall runs along z, so its far side still hides a soldier from an enemy at x = 14.
    Wall(scene, "Other", Vec3(-8, 0, -2), Vec3(0.5f, 1.25f, 3));
  };
  LoadYard();
  AiTarget& enemy = Dummy("Player", Vec3(0, 0, 16), 1);
  Soldier& s = SpawnSoldier("Rifleman", Vec3(0, 0, 0), 0, 0, [](Soldier& soldier) { soldier.combatStyle = 1; });
  ASSERT_TRUE(RunUntil([&] { return s.GetCoverPhase() == Soldier::CoverPhase::Hiding; }, 10));
  const int first = s.CoverIndex();
  // The enemy walks round to the soldier's side of the wall.
  enemy.Object().GetTransform().SetPosition(Vec3(14, 0, 1));
  // A negative index means no cover is held, so giving up the first spot is not enough: a new one
  // must be taken.
  ASSERT_TRUE(RunUntil([&] { return s.CoverIndex() != first && s.CoverIndex() >= 0; }, 4));
  const CoverSpot& spot = ai.Cover().Spots()[size_t(s.CoverIndex())];
  EXPECT_TRUE(CoverMap::Faces(spot, enemy.GetTransform().Position()));
}

}  // namespace
}  // namespace trifront
