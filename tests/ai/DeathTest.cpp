/*
 * Checks how damage turns into death and what is left of the soldier afterwards. Hits go through
 * fps::DeliverHit to a body part, as a bullet's would, and the results are read from
 * SoldierHealth, the animation, the ragdoll and the gun on the same soldier. The death test runs
 * once per way of dying, follows the body until it is removed, and counts logged errors on the
 * way. The shield test uses two more soldiers as attackers, one from each team.
 */
#include "platform/ai/SoldierHealth.h"

#include "AiFixture.h"
#include "platform/ai/SoldierAnimation.h"
#include "platform/ai/SoldierGun.h"
#include "platform/ai/SoldierRagdoll.h"
#include "platform/fps/HitDelivery.h"
#include "platform/engine/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

using testing::AiTest;
using testing::DeathCounter;

// The parameter is the value given to animatedDeath: false drops the soldier as a ragdoll, true
// plays a death animation.
class Death : public AiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Death, SoldierDiesOnceWhateverTheNumberOfBulletsInThatFrame) {
  const bool animated = GetParam();
  LoadYard();
  // Capturing starts after the yard has loaded, so the error count below covers the soldier's life
  // and death, not the loading.
  LogCapture log;
  Soldier& s = SpawnSoldier("Guard", Vec3(0, 0, 0), 0, 0);
  SceneObject& root = s.Object();
  auto& counter = root.AddComponent<DeathCounter>();
  auto& health = *root.GetComponent<SoldierHealth>();
  health.animatedDeath = animated;
  health.bodyRemovalSeconds = 1;
  health.SetHealth(30);
  Frames(2);
  SceneObject* head = root.FindChild("Body/Hips/Torso/Head");
  ASSERT_TRUE(head);
  // A burst of six rounds of 20 in one frame: the second is lethal, the rest find a body.
  for (int i = 0; i < 6; ++i) {
    fps::Hit hit;
    hit.amount = 20;
    hit.point = head->GetTransform().Position();
    hit.direction = Vec3(0, 0, -1);
    hit.attackerId = i;
    fps::DeliverHit(*head, hit);
  }
  EXPECT_TRUE(health.IsDead());
  EXPECT_EQ(counter.deaths, 1);
  // From 30 health the round of attacker 0 leaves 10 and that of attacker 1 kills; attackers 2 to
  // 5 must not overwrite the id.
  EXPECT_EQ(health.hitBy, 1) << "the killer is the one whose round was lethal";
  auto* animation = root.GetComponent<SoldierAnimation>();
  auto* ragdoll = root.GetComponent<SoldierRagdoll>();
  if (animated) {
    EXPECT_TRUE(animation->Enabled());
    EXPECT_TRUE(animation->Dying());
    EXPECT_FALSE(ragdoll->Active());
  } else {
    EXPECT_FALSE(animation->Enabled());
    EXPECT_TRUE(ragdoll->Active());
    for (const auto& b : ragdoll->bodies) {
      ASSERT_TRUE(b.Get());
      EXPECT_TRUE(b->Enabled());
      EXPECT_FALSE(b->isKinematic);
    }
  }
  EXPECT_FALSE(root.GetComponentInChildren<SoldierGun>(true)->Enabled());
  EXPECT_FALSE(health.Enabled());
  // The handle can be asked whether the object still exists; the plain references taken above must
  // not be used once the body is removed.
  const ObjectHandle body(&root);
  Frames(30);
  EXPECT_EQ(counter.deaths, 1);
  ASSERT_TRUE(body.Get()) << "the body stays for its removal delay";
  if (!animated) {
    // The limbs fell, and hang together at their joints.
    SceneObject* fallenHead = root.FindChild("Head");
    // The ragdoll's limbs are looked up straight under the root, no longer by the path
    // Body/Hips/Torso used while the soldier lived.
    SceneObject* fallenTorso = root.FindChild("Torso");
    ASSERT_TRUE(fallenHead && fallenTorso);
    EXPECT_LT(fallenHead->GetTransform().Position().y, 1.5f);
    const auto joints = root.GetComponentsInChildren<ConeTwistJoint>();
    EXPECT_EQ(joints.size(), 5u) << "neck, shoulders, hips";
    for (ConeTwistJoint* joint : joints) EXPECT_TRUE(joint->IsActive());
    EXPECT_LT(glm::distance(fallenHead->GetTransform().Position(), fallenTorso->GetTransform().Position()), 0.9f);
  }
  EXPECT_EQ(log.ErrorCount(), 0u) << "one writer to every joint, alive and dead";
  Frames(60);
  EXPECT_FALSE(body.Get()) << "removed after bodyRemovalSeconds";
}
INSTANTIATE_TEST_SUITE_P(Soldier, Death, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Animated" : "Ragdoll"); });

TEST_F(AiTest, ShieldTakesDamageBeforeHealthAndTeammatesDoNoHarm) {
  LoadYard();
  Soldier& s = SpawnSoldier("Guard", Vec3(0, 0, 0), 0, 0);
  Soldier& mate = SpawnSoldier("Mate", Vec3(3, 0, 0), 0, 0);
  Soldier& enemy = SpawnSoldier("Enemy", Vec3(-3, 0, 0), 0, 1);
  auto& health = *s.GetComponent<SoldierHealth>();
  health.shield = 15;
  // A value no attacker here uses, so a teammate's hit that wrongly books its id 4 would show.
  health.hitBy = 9;
  SceneObject* torso = s.Object().FindChild("Body/Hips/Torso");
  fps::Hit hit;
  hit.amount = 10;
  hit.attackerId = 4;
  hit.attacker = &mate.Object();
  fps::DeliverHit(*torso, hit);
  EXPECT_FLOAT_EQ(health.shield, 15) << "friendly fire is off";
  EXPECT_EQ(health.hitBy, 9) << "and books no attacker";
  hit.attacker = &enemy.Object();
  fps::DeliverHit(*torso, hit);
  fps::DeliverHit(*torso, hit);
  EXPECT_FLOAT_EQ(health.shield, 0);
  // Two hits of 10 against a shield of 15: the first leaves 5, the second uses those up and passes
  // the other 5 on to health, 100 to 95.
  EXPECT_FLOAT_EQ(health.health, 95);
  EXPECT_EQ(health.hitBy, 4);
}

}  // namespace
}  // namespace trifront
