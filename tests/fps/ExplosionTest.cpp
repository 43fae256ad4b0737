/*
 * Sets off blasts directly through the shooter system, without a grenade or bullet, and checks who
 * is hurt and what is pushed. Props are boxes with 100 health, so the health left shows the share
 * of damage that arrived. Cover, bodies made of several colliders, rigid bodies and the game's own
 * hook each get a test.
 */
#include "fps/FpsFixture.h"
#include "platform/fps/DamageableObject.h"
#include "platform/physics/Rigidbody.h"

namespace trifront::testing {
namespace {

class ExplosionTest : public FpsTest {
 protected:
  fps::DamageableObject& Prop(const std::string& name, const Vec3& at) {
    SceneObject& o = Make(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& d = o.AddComponent<fps::DamageableObject>();
    // The box size was set after the collider was added, so the physics world must take it over
    // before a blast looks for targets.
    Sync();
    return d;
  }
  void Blast(const Vec3& at, float radius = 6, float damage = 100) {
    fps::ExplosionSpec spec;
    spec.center = at;
    spec.radius = radius;
    spec.damage = damage;
    fpsSystem.Explode(spec);
  }
};

TEST_F(ExplosionTest, DamageFallsOffWithDistance) {
  auto& near = Prop("Near", {1.5f, 1, 0});
  auto& far = Prop("Far", {0, 1, 4.5f});
  auto& out = Prop("Out", {0, 1, 7});
  Blast({0, 1, 0});
  // Damage falls in a straight line from the centre to the radius: at 1.5 m of 6 m, 75 arrives and
  // 25 health is left; at 4.5 m, 25 arrives and 75 is left.
  EXPECT_FLOAT_EQ(near.health, 100 - 100 * (1 - 1.5f / 6));
  EXPECT_FLOAT_EQ(far.health, 100 - 100 * (1 - 4.5f / 6));
  EXPECT_FLOAT_EQ(out.health, 100);
}

TEST_F(ExplosionTest, AWallBetweenShieldsWhatIsBehindIt) {
  // Both props stand 3 m from the blast, so without the wall they would lose the same health.
  auto& open = Prop("Open", {-3, 1, 0});
  auto& hidden = Prop("Hidden", {3, 1, 0});
  Box("Wall", {1.5f, 1, 0}, {0.3f, 4, 4});
  Blast({0, 1, 0});
  EXPECT_LT(open.health, 100);
  EXPECT_FLOAT_EQ(hidden.health, 100);
}

TEST_F(ExplosionTest, ABodyOfSeveralCollidersIsHurtOnce) {
  // The blast reaches both the body box and the head box, but they share the one receiver on the
  // root.
  HitProbe& soldier = Soldier("Soldier", {0, 0, 2});
  Blast({0, 1, 0});
  EXPECT_EQ(soldier.hits.size(), 1u);
  EXPECT_EQ(soldier.hits[0].kind, fps::DamageKind::Explosion);
}

TEST_F(ExplosionTest, ItPushesRigidBodiesAway) {
  SceneObject& crate = Box("Crate", {2, 1, 0}, {0.5f, 0.5f, 0.5f}).Object();
  auto& body = crate.AddComponent<Rigidbody>();
  body.useGravity = false;
  // One step brings the body into the simulation before the blast, and the step after it lets the
  // push show in the velocity. Gravity is off, so nothing else moves the crate.
  engine.Step(0.02);
  Blast({0, 1, 0});
  engine.Step(0.02);
  EXPECT_GT(body.velocity.x, 0.5f);
}

TEST_F(ExplosionTest, TheGameHearsEveryBlast) {
  int blasts = 0;
  fpsSystem.onExplosion = [&](const fps::ExplosionSpec&) { ++blasts; };
  Blast({0, 1, 0});
  Blast({0, 1, 0}, 0);  // no radius: nothing happens
  EXPECT_EQ(blasts, 1);
}

}  // namespace
}  // namespace trifront::testing
