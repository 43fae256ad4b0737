/*
 * Fires instant shots at targets and checks the order of messages, the headshot rule, the shot
 * counters, and what a pellet passes or stops at. A helper builds a shot by the player, and each
 * test changes the fields it is about before firing. Outcomes are read from three places: the
 * returned result, the probes on the targets, and the saved "BulletFired" and "BulletHit" values.
 */
#include "fps/FpsFixture.h"
#include "platform/fps/DamageZone.h"
#include "platform/physics/Rigidbody.h"

namespace trifront::testing {
namespace {

class HitScanTest : public FpsTest {
 protected:
  // Marked as the player's, which the headshot rule and the counters depend on. The attacker id 7
  // is what shows up in the probes as "record 7".
  fps::HitScanShot PlayerShot(const Vec3& from, const Vec3& dir, float damage = 20) {
    fps::HitScanShot shot;
    shot.info.byPlayer = true;
    shot.info.attackerId = 7;
    shot.origin = from;
    shot.direction = dir;
    shot.damage = damage;
    return shot;
  }
};

// Journals the one-shots of a struck prop.
class CountProbe : public Component {
  TRIFRONT_COMPONENT(CountProbe)
 public:
  int count = 0;
  void AddInCount() { ++count; }
};
// The shot reaches the prop by this operation name, so renaming it here would leave the count at
// zero.
TRIFRONT_REGISTER(CountProbe, Component) { type.Operation("AddInCount", &CountProbe::AddInCount); }

TEST_F(HitScanTest, TheAttackerIsRecordedBeforeTheDamage) {
  HitProbe& soldier = Soldier("Soldier", {0, 0, 10});
  // The record goes to the struck part; put a probe there too.
  auto& bodyProbe = soldier.Object().FindChild("Body")->AddComponent<HitProbe>();
  // The body has its own probe now, which is nearer than the root's, so both the record and the
  // damage stop there. The order lets a receiver know its attacker by the time the damage comes.
  fpsSystem.FireHitScan(PlayerShot({0, 0.8f, 0}, {0, 0, 1}));
  EXPECT_EQ(bodyProbe.journal, (std::vector<std::string>{"record 7", "hit 20"}));
  EXPECT_TRUE(soldier.journal.empty()) << "the body part took the hit, not the root";
}

TEST_F(HitScanTest, AHitOnAPartHurtsTheNearestReceiverAbove) {
  HitProbe& soldier = Soldier("Soldier", {0, 0, 10});
  // Here the struck box has no receiver, so the hit climbs to the probe on the root.
  fpsSystem.FireHitScan(PlayerShot({0, 0.8f, 0}, {0, 0, 1}));
  ASSERT_EQ(soldier.hits.size(), 1u);
  EXPECT_EQ(soldier.hits[0].attackerId, 7);
  EXPECT_EQ(soldier.hits[0].zone, fps::HitZone::Body);
  // The body is 0.4 m deep around z = 10, so its front face is at 9.8, and its normal points back
  // at the shooter.
  EXPECT_NEAR(soldier.hits[0].point.z, 9.8f, 1e-3f);
  EXPECT_NEAR(soldier.hits[0].normal.z, -1, 1e-3f);
}

TEST_F(HitScanTest, AHeadshotSetsTheDamageTo100TimesTheZoneAndCallsTheHookOnce) {
  HitProbe& soldier = Soldier("Soldier", {0, 0, 10});
  auto& zone = soldier.Object().FindChild("Head")->AddComponent<fps::DamageZone>();
  zone.zone = fps::HitZone::Head;
  zone.damageMultiplier = 2;
  int headshots = 0;
  fpsSystem.onHeadshot = [&] { ++headshots; };
  // Four pellets straight at the head: the first strikes it and disables it, the rest pass.
  auto shot = PlayerShot({0, 1.8f, 0}, {0, 0, 1}, 15);
  shot.pellets = 4;
  const auto result = fpsSystem.FireHitScan(shot);
  EXPECT_EQ(headshots, 1);
  ASSERT_EQ(soldier.hits.size(), 1u);
  // 100 times the zone's 2. The shot's own damage of 15 plays no part.
  EXPECT_FLOAT_EQ(soldier.hits[0].amount, 200);
  EXPECT_EQ(soldier.hits[0].zone, fps::HitZone::Head);
  EXPECT_EQ(result.hits, 1);
  EXPECT_FALSE(soldier.Object().FindChild("Head")->GetComponent<BoxCollider>()->Enabled());
}

TEST_F(HitScanTest, ASecondPelletAtTheSameHeadFindsItDisabled) {
  HitProbe& soldier = Soldier("Soldier", {0, 0, 10});
  // The wall's near face is at 14 - 0.25 = 13.75, right behind the head on the line of fire.
  Box("Wall", {0, 1.8f, 14}, {4, 4, 0.5f});
  auto shot = PlayerShot({0, 1.8f, 0}, {0, 0, 1});
  shot.pellets = 2;
  const auto result = fpsSystem.FireHitScan(shot);
  // Impacts count each surface struck, the wall included, while the soldier is hurt by the first
  // pellet alone.
  EXPECT_EQ(result.impacts, 2);
  EXPECT_EQ(soldier.hits.size(), 1u);
  EXPECT_NEAR(result.lastPoint.z, 13.75f, 1e-3f) << "the second pellet went on to the wall";
}

TEST_F(HitScanTest, OneShotCountsOnceFiredAndAtMostOnceHitWhateverItsPellets) {
  Soldier("Soldier", {0, 0, 10});
  auto shot = PlayerShot({0, 0.8f, 0}, {0, 0, 1});
  shot.pellets = 8;
  // One degree over 9.8 m is about 0.17 m, less than the body's half width of 0.3 m. So several
  // pellets land, and the counters must still rise by one only.
  shot.spreadDegrees = 1;
  const auto result = fpsSystem.FireHitScan(shot);
  EXPECT_GE(result.hits, 2);
  EXPECT_TRUE(result.counted);
  EXPECT_FLOAT_EQ(Pref("BulletFired"), 1);
  EXPECT_FLOAT_EQ(Pref("BulletHit"), 1);
  // A miss counts as fired only.
  fpsSystem.FireHitScan(PlayerShot({0, 0.8f, 0}, {0, 0, -1}));
  EXPECT_FLOAT_EQ(Pref("BulletFired"), 2);
  EXPECT_FLOAT_EQ(Pref("BulletHit"), 1);
}

TEST_F(HitScanTest, OnlyHitBoxAndHeadCountAsHits) {
  // The box has no tag: it takes the damage, but the hit is not counted.
  auto& target = Box("Target", {0, 1, 10}, {2, 2, 0.2f}).Object().AddComponent<HitProbe>();
  fpsSystem.FireHitScan(PlayerShot({0, 1, 0}, {0, 0, 1}));
  EXPECT_EQ(target.hits.size(), 1u);
  EXPECT_FLOAT_EQ(Pref("BulletHit"), 0);
}

TEST_F(HitScanTest, SoldiersShotsNeitherCountNorBreakHeads) {
  HitProbe& soldier = Soldier("Soldier", {0, 0, 10});
  int headshots = 0;
  fpsSystem.onHeadshot = [&] { ++headshots; };
  auto shot = PlayerShot({0, 1.8f, 0}, {0, 0, 1}, 12);
  // The same line as a headshot, but not by the player: damage stays at 12 and the head stays
  // enabled, so the second shot strikes it too.
  shot.info.byPlayer = false;
  fpsSystem.FireHitScan(shot);
  fpsSystem.FireHitScan(shot);
  EXPECT_EQ(headshots, 0);
  EXPECT_EQ(soldier.hits.size(), 2u);
  EXPECT_FLOAT_EQ(soldier.hits[0].amount, 12);
  EXPECT_FLOAT_EQ(Pref("BulletFired") + Pref("BulletHit"), 0);
}

TEST_F(HitScanTest, AnExplodeableObjectIsToldOfEveryPlayerHit) {
  auto& barrel = Box("Barrel", {0, 1, 10}, {1, 1, 1}).Object();
  // The tag is what makes the shot call the prop's "AddInCount".
  barrel.SetTag("ExplodeableObj");
  auto& probe = barrel.AddComponent<CountProbe>();
  fpsSystem.FireHitScan(PlayerShot({0, 1, 0}, {0, 0, 1}));
  fpsSystem.FireHitScan(PlayerShot({0, 1, 0}, {0, 0, 1}));
  EXPECT_EQ(probe.count, 2);
}

TEST_F(HitScanTest, TheLayerMaskAndTheShootersOwnCollidersAreRespected) {
  HitProbe& soldier = Soldier("Soldier", {0, 0, 10});
  auto& shooter = Box("Shooter", {0, 0.8f, 0}, {1, 2, 1});
  auto& blocker = Box("Glass", {0, 0.8f, 5}, {2, 2, 0.1f});
  blocker.Object().SetLayer(4);
  // The layer was changed after the box had entered the physics world, so it is synced once more
  // before the shot.
  Sync();
  auto shot = PlayerShot({0, 0.8f, -1}, {0, 0, 1});  // behind the shooter, through it
  // The shooter's box reaches from z = -0.5 to 0.5, across the line of fire. It is passed over
  // because it belongs to the attacker.
  shot.info.attacker = ObjectHandle(&shooter.Object());
  // Clears layer 4 alone, so the glass at z = 5 is ignored and the soldier behind it is still
  // found.
  shot.info.layerMask = ~LayerBit(4);
  fpsSystem.FireHitScan(shot);
  EXPECT_EQ(soldier.hits.size(), 1u);
}

TEST_F(HitScanTest, APelletPushesARigidBody) {
  auto& crate = Box("Crate", {0, 1, 10}, {1, 1, 1});
  auto& body = crate.Object().AddComponent<Rigidbody>();
  body.useGravity = false;
  // The body has to be in the simulation before it can be pushed, and the step after the shot
  // turns the push into velocity.
  engine.Step(0.02);
  auto shot = PlayerShot({0, 1, 0}, {0, 0, 1});
  shot.impactForce = 5;
  fpsSystem.FireHitScan(shot);
  engine.Step(0.02);
  EXPECT_GT(body.velocity.z, 1);
}

TEST_F(HitScanTest, BadShotsFindNothing) {
  Soldier("Soldier", {0, 0, 10});
  // A direction of no length cannot be normalised without giving NaN, so the shot must end before
  // it casts a pellet. The negative range below is refused the same way.
  auto shot = PlayerShot({0, 0.8f, 0}, {0, 0, 0});
  EXPECT_EQ(fpsSystem.FireHitScan(shot).pellets, 0);
  shot.direction = {0, 0, 1};
  shot.range = -1;
  EXPECT_EQ(fpsSystem.FireHitScan(shot).pellets, 0);
}

}  // namespace
}  // namespace trifront::testing
