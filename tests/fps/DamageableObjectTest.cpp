/*
 * Checks how a damageable object loses health, dies once, refuses bad damage and revives. Damage
 * arrives by direct call or by the "Damage" message, and both must obey the same rules. A small
 * subclass counts its deaths in place of the usual death, which also shows that the type lookup
 * finds subclasses.
 */
#include "fps/FpsFixture.h"
#include "platform/fps/DamageableObject.h"

namespace trifront::testing {
namespace {

// A subclass as the boss is: its own death, counted.
class CountingTarget : public fps::DamageableObject {
  TRIFRONT_COMPONENT(CountingTarget)
 public:
  int deaths = 0;
 protected:
  // Does not call the base, so the object stays in the scene and can be struck again after its
  // death.
  void Die() override { ++deaths; }
};
TRIFRONT_REGISTER(CountingTarget, fps::DamageableObject) {}

class DamageableObjectTest : public FpsTest {};

TEST_F(DamageableObjectTest, DamageAfterDeathChangesNothing) {
  auto& t = Make("Target").AddComponent<CountingTarget>();
  t.health = 30;
  // Health was changed after the component was added, so the creation step is run by hand to start
  // from 30.
  t.OnCreate();
  t.TakeDamage(20);
  EXPECT_FLOAT_EQ(t.health, 10);
  EXPECT_FALSE(t.IsDead());
  // 25 against the 10 left must stop at 0, not at -15.
  t.TakeDamage(25);
  EXPECT_FLOAT_EQ(t.health, 0);
  EXPECT_TRUE(t.IsDead());
  t.TakeDamage(5);
  t.Object().Send("Damage", 5.0f);
  EXPECT_FLOAT_EQ(t.health, 0);
  EXPECT_EQ(t.deaths, 1);
}

TEST_F(DamageableObjectTest, ASubclassIsFoundAsADamageableObject) {
  auto& t = Make("Target").AddComponent<CountingTarget>();
  EXPECT_EQ(t.Object().GetComponent<fps::DamageableObject>(), &t);
  EXPECT_TRUE(CountingTarget::StaticType().IsA(fps::DamageableObject::StaticType()));
}

TEST_F(DamageableObjectTest, InvincibleAndNonsenseDamageDoNoHarm) {
  auto& t = Make("Target").AddComponent<fps::DamageableObject>();
  // Comparisons with NaN are false, so a plain "amount <= 0" test would let it through and turn
  // the health into NaN. Negative damage must not heal: -50 would otherwise give 150.
  t.TakeDamage(std::numeric_limits<float>::quiet_NaN());
  t.TakeDamage(-50);
  EXPECT_FLOAT_EQ(t.health, 100);
  t.invincible = true;
  t.TakeDamage(500);
  EXPECT_FLOAT_EQ(t.health, 100);
}

TEST_F(DamageableObjectTest, ItDiesIntoItsEffectAndGoesWhenAsked) {
  // The template lives outside the active scene, so finding "Debris" there later proves that a
  // copy was spawned.
  SceneObject& effectTemplate = engine.Templates().CreateObject("Debris");
  auto& t = Make("Target").AddComponent<fps::DamageableObject>();
  t.deathEffect.root = ObjectHandle(&effectTemplate);
  t.destroyOnDeath = true;
  // The component goes with its object, so after the frame only the handle may be asked.
  const ObjectHandle target(&t.Object());
  t.TakeDamage(100);
  Frames(1);
  EXPECT_FALSE(target);
  EXPECT_NE(engine.ActiveScene()->Find("Debris"), nullptr);
}

TEST_F(DamageableObjectTest, ReviveRestoresTheStartingHealth) {
  auto& t = Make("Target").AddComponent<fps::DamageableObject>();
  t.TakeDamage(100);
  t.Revive();
  EXPECT_FALSE(t.IsDead());
  EXPECT_FLOAT_EQ(t.health, 100);
}

}  // namespace
}  // namespace trifront::testing
