/*
 * Checks what an enemy's controller does to the scene when its soldier dies, and how a layer
 * change spreads down a hierarchy. The death tests build a soldier, fill the controller's public
 * fields, step a frame, then deal lethal damage through the health component. The controller is
 * not called directly there, so the link between the two components is tested as well.
 */
#include "EnemiesFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

TEST_F(EnemiesTest, AtDeathTheGunIsFreedHiddenAndRemovedLaterAndCoinsBurst) {
  SceneObject& coins = engine.Templates().CreateObject("Coins");
  EnemyHealth& health = MakeSoldier("Guard");
  SceneObject& soldier = health.Object();
  EnemyController& c = *soldier.GetComponent<EnemyController>();
  SceneObject& gun = Make("Rifle", &soldier);
  gun.AddComponent<Rigidbody>().isKinematic = true;
  SceneObject& weapon = Make("WeaponBox", &soldier);
  // The box starts disabled and the rifle kinematic, the opposite of what is expected after death,
  // so the checks below cannot pass by default.
  weapon.AddComponent<BoxCollider>().SetEnabled(false);
  SceneObject& spot = Make("CoinSpot", &soldier);
  spot.GetTransform().SetPosition(Vec3(2, 1, 3));
  c.enemyWeapon = &gun;
  c.Weapon = &weapon;
  c.coinExplosion.root = &coins;
  c.coinSpawnPoint = &spot;
  c.WeaponDestroyerTime = 1;
  Frames();
  health.Damage(100);
  EXPECT_EQ(gun.Parent(), nullptr);
  EXPECT_FALSE(gun.ActiveSelf());
  EXPECT_FALSE(gun.GetComponent<Rigidbody>()->isKinematic);
  EXPECT_TRUE(weapon.GetComponent<BoxCollider>()->Enabled());
  SceneObject* burst = engine.FindPath("Coins");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->GetTransform().Position(), Vec3(2, 1, 3));
  const ObjectHandle gunHandle = &gun;
  // At 60 frames a second, 54 frames are 0.9 s, short of the 1 s delay, and 12 more make 1.1 s.
  // The margin on both sides keeps the test off the exact frame of removal.
  engine.StepFrames(54, kFrame);
  EXPECT_TRUE(gunHandle);
  engine.StepFrames(12, kFrame);
  EXPECT_FALSE(gunHandle) << "destroyed WeaponDestroyerTime seconds after the drop";
}

TEST_F(EnemiesTest, AnimatedDeathIsTakenFromTheController) {
  for (bool animated : {false, true}) {
    EnemyHealth& health = MakeSoldier(animated ? "Animated" : "Ragdoll");
    health.Object().GetComponent<EnemyController>()->isAnimationDie = animated;
    Frames();
    health.Damage(100);
    EXPECT_EQ(health.animatedDeath, animated);
  }
}

TEST_F(EnemiesTest, ChangeLayersReachesEveryDescendant) {
  SceneObject& root = Make("Root");
  SceneObject& child = Make("Child", &root);
  SceneObject& grandchild = Make("Grandchild", &child);
  EnemyController::ChangeLayers(root, 25);
  for (const SceneObject* o : {&root, &child, &grandchild}) EXPECT_EQ(o->Layer(), 25) << o->Name();
}

}  // namespace
}  // namespace trifront::testing
