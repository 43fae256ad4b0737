/*
 * Flies single bullets through the fixture's world and checks what they strike, how they fall and
 * when they end. Each test fires through one helper, sets further fields on the bullet before any
 * frame runs, then steps whole frames of 1/60 s. Results are read from the soldier's probe, the
 * saved counters and handles to the bullet's object, since the bullet itself may be gone by then.
 */
#include "fps/FpsFixture.h"
#include "platform/fps/Bullet.h"
#include "platform/fps/DamageableObject.h"

namespace trifront::testing {
namespace {

class BulletTest : public FpsTest {
 protected:
  // The flight direction is stored as the object's rotation. No frame runs in here, so the caller
  // can still set damage, gravity or lifetime. The reference dies with the bullet: take an
  // ObjectHandle for checks after an impact.
  fps::Bullet& Fire(const Vec3& from, const Vec3& dir, float speed = 100) {
    SceneObject& o = Make("Bullet");
    o.GetTransform().SetPositionAndRotation(from, math::LookRotation(dir));
    auto& b = o.AddComponent<fps::Bullet>();
    b.speed = speed;
    return b;
  }
};

TEST_F(BulletTest, ItFliesAtItsSpeedAndStrikesWhatItsPathCrosses) {
  HitProbe& soldier = Soldier("Soldier", {0, 0, 30});
  auto& b = Fire({0, 0.8f, 0}, {0, 0, 1}, 100);
  b.damage = 35;
  b.attackerId = 4;
  const ObjectHandle bullet(&b.Object());
  Frames(10);  // 1/6 s: 16.7 m
  EXPECT_TRUE(soldier.hits.empty());
  EXPECT_NEAR(bullet->GetTransform().Position().z, 100.0f * 10 / 60, 0.01f);
  // The body's front face is at z = 29.8. Twenty frames at 100 m/s would reach 33.3 m, so the path
  // crosses it in this second half.
  Frames(10);
  ASSERT_EQ(soldier.hits.size(), 1u);
  EXPECT_FLOAT_EQ(soldier.hits[0].amount, 35);
  EXPECT_EQ(soldier.hits[0].attackerId, 4);
  EXPECT_FALSE(bullet) << "a bullet ends on its impact";
  EXPECT_EQ(fpsSystem.BulletsInFlight(), 0u);
}

TEST_F(BulletTest, GravityBendsItsPath) {
  auto& b = Fire({0, 10, 0}, {0, 0, 1}, 50);
  b.gravity = 9.81f;
  b.lifetime = 5;
  const ObjectHandle bullet(&b.Object());
  Frames(60);
  const Vec3 p = bullet->GetTransform().Position();
  EXPECT_NEAR(p.z, 50, 0.05f);
  EXPECT_NEAR(p.y, 10 - 0.5f * 9.81f, 0.05f);
}

TEST_F(BulletTest, ItEndsWhenItsLifetimeRunsOut) {
  auto& b = Fire({0, 10, 0}, {0, 0, 1});
  b.lifetime = 0.5f;
  const ObjectHandle bullet(&b.Object());
  // 29 frames are 0.483 s, just short of the 0.5 s lifetime; two more make 0.517 s.
  Frames(29);
  EXPECT_TRUE(bullet);
  Frames(2);
  EXPECT_FALSE(bullet);
}

TEST_F(BulletTest, PelletsOfOneShotCountOnceInTheHitCounter) {
  Soldier("Soldier", {0, 0, 10});
  fps::ShotInfo shot;
  shot.byPlayer = true;
  fpsSystem.BeginShot(shot);
  for (float x : {-0.1f, 0.0f, 0.1f}) {
    auto& b = Fire({x, 0.8f, 0}, {0, 0, 1});
    b.byPlayer = true;
    // The shared id makes three bullets one shot. All of them strike, as x = 0.1 lies well within
    // the body's half width of 0.3 m.
    b.JoinShot(shot.shotId);
  }
  Frames(12);
  EXPECT_FLOAT_EQ(Pref("BulletFired"), 1);
  EXPECT_FLOAT_EQ(Pref("BulletHit"), 1);
}

TEST_F(BulletTest, ALauncherGrenadeBlowsUpWhereItStrikes) {
  auto& wall = Box("Wall", {0, 1, 10}, {6, 4, 0.5f});
  (void)wall;
  auto& prop = Make("Prop").AddComponent<fps::DamageableObject>();
  // Beside the flight path, so only the blast can reach it. The wall's face is at z = 9.75, about
  // 1.7 m away, which leaves roughly 53 of the 80 damage. Undiminished damage would leave exactly
  // 20 health, hence the lower bound below.
  prop.GetTransform().SetPosition({1.5f, 1, 9});
  auto& propBox = prop.Object().AddComponent<BoxCollider>();
  propBox.size = {0.5f, 0.5f, 0.5f};
  Sync();
  auto& b = Fire({0, 1, 0}, {0, 0, 1}, 40);
  b.explosionRadius = 5;
  b.explosionDamage = 80;
  Frames(30);
  EXPECT_LT(prop.health, 100);
  EXPECT_GT(prop.health, 20);
}

TEST_F(BulletTest, BulletsBeyondTheBudgetFallAtOnce) {
  LogCapture log;
  // No frame runs between the shots, so none can end early and make room for the last three.
  for (size_t i = 0; i < fps::FpsSystem::kMaxBullets + 3; ++i) Fire({0, 100, 0}, {0, 0, 1});
  EXPECT_EQ(fpsSystem.BulletsInFlight(), fps::FpsSystem::kMaxBullets);
  EXPECT_TRUE(log.Contains("bullets in flight"));
  Frames(1);
}

}  // namespace
}  // namespace trifront::testing
