/*
 * Exercises a wandering enemy's random decisions and turning, and the timed removal of a soldier's
 * bullet. Decisions are made during stepped frames when the timethink countdown runs out, so the
 * tests write that field to force or to hold back a new one.
 */
#include "game/GameTest.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBulletAIDestroyer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

using EnemyTest = GameTest;

TEST_F(EnemyTest, AWandererDecidesWithinItsRangesAndThinksAgainWhenItsFramesRunOut) {
  SceneObject& o = Make("Wanderer");
  auto& e = o.AddComponent<Enemy>();
  for (int decision = 0; decision < 20; ++decision) {
    // A zero countdown makes the next frame decide again. Decisions are random, so twenty are
    // sampled against the ranges.
    e.timethink = 0;
    Frames();
    EXPECT_GE(e.targetPosition.x, -200);
    EXPECT_LE(e.targetPosition.x, 199);
    EXPECT_GE(e.targetPosition.z, -200);
    EXPECT_LE(e.targetPosition.z, 199);
    EXPECT_GE(e.timethink, 100);
    EXPECT_LE(e.timethink, 499);
    EXPECT_TRUE(e.state == 0 || e.state == 1);
    const int left = e.timethink;
    const Vec3 target = e.targetPosition;
    Frames();
    EXPECT_EQ(e.timethink, left - 1);
    EXPECT_EQ(e.targetPosition.x, target.x) << "no new decision while frames are left";
  }
  EXPECT_FALSE(e.isGrounded) << "without a collider it is never grounded";
  EXPECT_LT(e.fallvelocity, 0);
}

TEST_F(EnemyTest, AWandererTurnsTowardsItsTarget) {
  SceneObject& o = Make("Wanderer");
  auto& e = o.AddComponent<Enemy>();
  // 1000 frames outlast the 120 stepped here, so the target set below is not replaced.
  e.timethink = 1000;
  e.targetPosition = Vec3(50, 0, 0);
  engine.StepFrames(120, kFrame);
  // The target lies along +x, and a forward x above 0.95 means within about 18 degrees of it.
  EXPECT_GT(o.GetTransform().Forward().x, 0.95f);
}

TEST_F(EnemyTest, ASoldiersBulletGoesHalfASecondAfterItAppears) {
  SceneObject& bullet = Make("Bullet");
  bullet.AddComponent<EnemyBulletAIDestroyer>();
  const ObjectHandle h = &bullet;
  // 27 frames are 0.45 s and 33 are 0.55 s, on either side of the half second.
  engine.StepFrames(27, kFrame);
  EXPECT_TRUE(h);
  engine.StepFrames(6, kFrame);
  EXPECT_FALSE(h);
}

}  // namespace
}  // namespace trifront::testing
