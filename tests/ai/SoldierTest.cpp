/*
 * Checks a lone soldier's senses and shooting: when it notices an enemy, how soon and how well it
 * fires, and how it answers a sound or a hit from behind. A test loads the yard, places a dummy or
 * the real player, spawns a soldier whose settings are changed in a callback, and then steps
 * frames. What the soldier knows is read from GetMemory and what it did from its gun's shot count.
 * Team 0 is the soldier's side and team 1 the enemy's.
 */
#include "platform/ai/Soldier.h"

#include "AiFixture.h"
#include "platform/ai/SoldierGun.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Log.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/HitDelivery.h"

#include <gtest/gtest.h>

#include <array>

namespace trifront {
namespace {

using testing::AiTest;
using testing::FacingError;

// Only for a soldier with a gun on its object or below it, as the lookup's result is dereferenced
// at once.
SoldierGun& GunOf(Soldier& s) { return *s.GetComponentInChildren<SoldierGun>(); }

// The content's fps/Player, `z` metres out along the yard's axis, facing the origin.
void SpawnPlayer(Engine& engine, Scene& scene, float z) {
  auto* library = engine.GetSystem<ContentLibrary>();
  Diagnostics diagnostics;
  std::string error;
  SceneObject* prototype = library->Templates().Get("fps/Player", TemplateLibrary::Use::Reference, diagnostics, error);
  // A failed assertion leaves only this helper, not the test that called it; googletest allows
  // ASSERT only in functions returning void.
  ASSERT_TRUE(prototype) << error;
  SceneObject& player = engine.SpawnInto(scene, *prototype);
  player.GetTransform().SetPositionAndRotation(Vec3(0, 0, z), glm::angleAxis(glm::radians(180.0f), math::kUp));
}

// The parameter is the soldier's reaction time in seconds.
class SoldierSight : public AiTest, public ::testing::WithParamInterface<float> {};

TEST_P(SoldierSight, SoldierThatSeesAnEnemyFiresWithinItsReactionTimeAndNotBefore) {
  const float reaction = GetParam();
  LoadYard();
  AiTarget& enemy = Dummy("Player", Vec3(0, 0, 15), 1);
  Soldier& s = SpawnSoldier("Guard", Vec3(0, 0, 0), 0, 0, [&](Soldier& soldier) {
    soldier.reactionSeconds = reaction;
    soldier.combatStyle = 0;
  });
  SoldierGun& gun = GunOf(s);
  // It notices the enemy at its next look, at most one look interval after it appears.
  ASSERT_TRUE(RunUntil([&] { return s.GetMemory().visible; }, 0.5));
  // The clock starts when the enemy is noticed, not when it is placed, so the wait for the next
  // look is not counted as reaction.
  const double seen = Now();
  // The wait runs well past the latest time allowed below, so a late shot is measured and reported
  // by the bounds.
  ASSERT_TRUE(RunUntil([&] { return gun.ShotsFired() > 0; }, reaction + 1.0));
  const double firstShot = Now() - seen;
  // The 0.02 s of slack is a little over one frame of 1/60 s. For a reaction of 0.8 s the first
  // shot must fall between 0.78 and 0.9 s.
  EXPECT_GE(firstShot, reaction - 0.02);
  EXPECT_LE(firstShot, reaction + 0.1);
  EXPECT_EQ(s.GetMemory().target.Get(), &enemy);
}
INSTANTIATE_TEST_SUITE_P(Reaction, SoldierSight, ::testing::Values(0.2f, 0.8f));

TEST_F(AiTest, SoldierShootsThePlayerAndStopsOnceThePlayerIsDead) {
  // The shooter framework's own player, in the scene as it loads: the AI takes it on as a
  // target of team A.
  build = [this](Scene& scene) { SpawnPlayer(engine, scene, 12); };
  LoadYard();
  SceneObject& player = *engine.FindWithTag("Player");
  auto* hurt = player.GetComponent<fps::PlayerDamageHandler>();
  ASSERT_TRUE(hurt);
  ASSERT_TRUE(player.GetComponent<AiTarget>());
  EXPECT_EQ(player.GetComponent<AiTarget>()->team, 1);
  Soldier& s = SpawnSoldier("Guard", Vec3(0, 0, 0), 0, 0, [](Soldier& soldier) {
    soldier.combatStyle = 0;
    soldier.accuracy = 1;
  });
  ASSERT_TRUE(RunUntil([&] { return hurt->IsDead(); }, 20)) << "health " << hurt->CurrentHealth;
  EXPECT_EQ(s.GetMemory().target.Get(), player.GetComponent<AiTarget>());
  Frames(30);
  // The count is taken half a second after the death, once the soldier has had time to notice it;
  // the next 120 frames must not add a shot.
  const int shots = GunOf(s).ShotsFired();
  Frames(120);
  EXPECT_EQ(GunOf(s).ShotsFired(), shots) << "no rounds into the dead";
  EXPECT_FALSE(s.GetMemory().known);
}

TEST_F(AiTest, CrouchedPlayerIsHitAsOftenAsAStandingOne) {
  build = [this](Scene& scene) { SpawnPlayer(engine, scene, 20); };
  LoadYard();
  SceneObject& player = *engine.FindWithTag("Player");
  auto* hurt = player.GetComponent<fps::PlayerDamageHandler>();
  auto* hub = player.GetComponent<fps::PlayerEventHandler>();
  auto* legs = player.GetComponent<fps::FirstPersonController>();
  ASSERT_TRUE(hurt && hub && legs);
  // The player outlives the test: only where the rounds land matters.
  hurt->MaxHealth = hurt->CurrentHealth = 1e9f;
  int hits = 0;
  // Hits are counted here and not worked out from lost health: near 1e9 neighbouring floats lie 64
  // apart, so the damage of a small round can vanish in rounding.
  hurt->onHurt = [&](const fps::Hit&) { ++hits; };
  Soldier& s = SpawnSoldier("Guard", Vec3(0, 0, 0), 0, 0, [](Soldier& soldier) {
    soldier.combatStyle = 0;
    soldier.aggression = 0;  // holds at range
  });
  // Waiting for the first shot keeps the time spent noticing and reacting out of the standing
  // phase, which would otherwise have fewer shots than the crouched one.
  ASSERT_TRUE(RunUntil([&] { return GunOf(s).ShotsFired() > 0; }, 5));
  // Standing, then crouched, the same span each; the soldier shoots at the same range.
  struct Phase {
    const char* name;
    bool crouched;
    int hits = 0, shots = 0;
  };
  std::array<Phase, 2> phases{{{"standing", false}, {"crouched", true}}};
  for (Phase& phase : phases) {
    if (phase.crouched) {
      ASSERT_TRUE(hub->Crouch.TryStart());
      // The crouch takes time; the height is checked before counting, so no round of the second
      // phase is fired at a half-lowered player.
      Frames(60);
      ASSERT_NEAR(legs->Height(), legs->crouchHeight, 1e-3f);
    }
    // Both counters run on through the two phases, so each phase is the difference from its own
    // start.
    const int hitsBefore = hits, shotsBefore = GunOf(s).ShotsFired();
    Frames(60 * 10);
    phase.hits = hits - hitsBefore;
    phase.shots = GunOf(s).ShotsFired() - shotsBefore;
    ASSERT_GT(phase.shots, 20) << phase.name;
  }
  const float standing = float(phases[0].hits) / float(phases[0].shots);
  const float crouched = float(phases[1].hits) / float(phases[1].shots);
  // A floor for the standing rate, without which the comparison below could pass on a handful of
  // lucky hits.
  EXPECT_GT(standing, 0.2f) << phases[0].hits << "/" << phases[0].shots;
  // The rates are compared and not the hit counts, since the number of shots may differ. If 60% of
  // rounds hit the standing player, more than 45% must hit the crouched one.
  EXPECT_GT(crouched, 0.75f * standing) << "standing " << phases[0].hits << "/" << phases[0].shots << ", crouched "
                                        << phases[1].hits << "/" << phases[1].shots;
}

TEST_F(AiTest, SharperSoldiersHitMoreOften) {
  LoadYard();
  // Two duels side by side, walled apart, at 25 m: a poor shot and a sharp one.
  std::array<int, 2> hits{};
  std::array<int, 2> shots{};
  std::array<testing::HitCounter*, 2> counters{};
  std::array<Soldier*, 2> shooters{};
  for (int i = 0; i < 2; ++i) {
    // The lanes are 16 m apart, so each shooter's own target is the nearer one: 25 m against about
    // 29.7 m to the other.
    const float x = i == 0 ? -8.0f : 8.0f;
    AiTarget& target = Dummy("Target " + std::to_string(i), Vec3(x, 0, 12), 1);
    counters[size_t(i)] = &target.Object().AddComponent<testing::HitCounter>();
    shooters[size_t(i)] = &SpawnSoldier("Shooter " + std::to_string(i), Vec3(x, 0, -13), 0, 0, [i](Soldier& s) {
      s.accuracy = i == 0 ? 0.0f : 1.0f;
      s.combatStyle = 0;
      s.aggression = 0;  // holds at long range
    });
  }
  Frames(60 * 12);
  for (size_t i = 0; i < 2; ++i) {
    hits[i] = counters[i]->hits;
    shots[i] = GunOf(*shooters[i]).ShotsFired();
    // Enough rounds for a rate to mean something, and no division by zero below.
    ASSERT_GT(shots[i], 30);
  }
  // The margin is a factor: if the poor shot hits with 20% of its rounds, the sharp one needs more
  // than 26%.
  EXPECT_GT(float(hits[1]) / float(shots[1]), 1.3f * float(hits[0]) / float(shots[0]))
      << "poor " << hits[0] << "/" << shots[0] << ", sharp " << hits[1] << "/" << shots[1];
}

TEST_F(AiTest, SoldierNeverFiresThroughAWall) {
  build = [this](Scene& scene) { Wall(scene, "Wall", Vec3(0, 0, 6), Vec3(10, 3, 0.5f)); };
  LoadYard();
  Dummy("Player", Vec3(0, 0, 12), 1);
  // The wall is 10 m wide, so the test relies on an idle behaviour that does not lead the soldier
  // round it within the 300 frames.
  Soldier& s = SpawnSoldier("Guard", Vec3(0, 0, 0), 0, 0, [](Soldier& soldier) { soldier.idleBehaviour = 1; });
  Frames(300);
  EXPECT_FALSE(s.GetMemory().visible);
  EXPECT_EQ(GunOf(s).ShotsFired(), 0);
}

TEST_F(AiTest, SoldierDoesNotSeeAnEnemyBehindItBeyondArmsLength) {
  LoadYard();
  Dummy("Player", Vec3(0, 0, -10), 1);
  Soldier& s = SpawnSoldier("Guard", Vec3(0, 0, 0), 0, 0, [](Soldier& soldier) {
    soldier.idleBehaviour = 2;  // no route: it wanders
    // The tiny radius keeps the soldier near its place, so wandering does not carry it round to
    // face the enemy.
    soldier.wanderRadius = 0.1f;
  });
  Frames(30);
  EXPECT_FALSE(s.GetMemory().known);
}

struct HearingCase {
  const char* name;
  // Given to the soldier as its hearing. The shot is fired about 12.2 m away, which is heard at 1
  // and missed at 0.2.
  float hearing;
  bool hears;
};

class Hearing : public AiTest, public ::testing::WithParamInterface<HearingCase> {};

TEST_P(Hearing, SoldierHearsAShotBehindItAndTurnsToFindTheShooter) {
  LoadYard();
  AiTarget& enemy = Dummy("Player", Vec3(2, 0, -12), 1);
  Soldier& s = SpawnSoldier("Guard", Vec3(0, 0, 0), 0, 0, [](Soldier& soldier) {
    // GetParam is a static function in googletest, so this lambda can call it without capturing
    // the test.
    soldier.hearing = GetParam().hearing;
    soldier.idleBehaviour = 2;
    soldier.wanderRadius = 0.1f;
  });
  Frames(10);
  // Rules out that the soldier had already noticed the enemy by sight, which would make the shot
  // prove nothing.
  ASSERT_FALSE(s.GetMemory().known);
  fps::HitScanShot shot;
  shot.info.attacker = &enemy.Object();
  shot.origin = enemy.AimPoint();
  // The shot goes off sideways and not towards the soldier, so only its sound can give the shooter
  // away.
  shot.direction = Vec3(1, 0, 0);
  fpsSystem.FireHitScan(shot);
  Frames(90);
  // Hearing alone is not enough here: the soldier must have turned far enough to see the shooter.
  // In the other case it must still know nothing.
  EXPECT_EQ(s.GetMemory().visible, GetParam().hears);
  EXPECT_EQ(s.GetMemory().target.Get() == &enemy, GetParam().hears);
}
INSTANTIATE_TEST_SUITE_P(Shot, Hearing,
                         ::testing::Values(HearingCase{"WithinEarshot", 1, true}, HearingCase{"TooFar", 0.2f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
  const char* name;
  bool attackerKnown;  // the hit names the attacker's object, or only the bullet's way
};

class ShotSoldier : public AiTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ShotSoldier, SoldierShotFromBehindTurnsToItsAttacker) {
  LoadYard();
  AiTarget& attacker = Dummy("Player", Vec3(6, 0, -12), 1);
  Soldier& s = SpawnSoldier("Guard", Vec3(0, 0, 0), 0, 0, [](Soldier& soldier) {
    soldier.idleBehaviour = 1;
    soldier.combatStyle = 0;
  });
  Frames(2);
  // The attacker stands about 153 degrees off the soldier's facing, so the turn checked below
  // cannot come from the starting pose.
  ASSERT_GT(FacingError(s, attacker.GetTransform().Position()), 120);
  fps::Hit hit;
  hit.amount = 5;
  hit.point = s.GetTransform().Position() + Vec3(0, 1.2f, 0);
  // Points from the attacker to the wound. When the attacker's object is left out, the soldier has
  // to look back along this direction to find it.
  hit.direction = glm::normalize(hit.point - attacker.AimPoint());
  hit.attackerId = 3;
  if (GetParam().attackerKnown) hit.attacker = &attacker.Object();
  SceneObject* torso = s.Object().FindChild("Body/Hips/Torso");
  ASSERT_TRUE(torso);
  ASSERT_TRUE(fps::DeliverHit(*torso, hit));
  // The attacker's id is booked in both cases, as it travels in the hit apart from the object.
  EXPECT_EQ(s.GetComponent<SoldierHealth>()->hitBy, 3);
  EXPECT_FLOAT_EQ(s.GetComponent<SoldierHealth>()->health, 95);
  Frames(60);
  EXPECT_LT(FacingError(s, attacker.GetTransform().Position()), 20);
  EXPECT_EQ(s.GetMode(), Soldier::Mode::Combat);
}
INSTANTIATE_TEST_SUITE_P(Hit, ShotSoldier,
                         ::testing::Values(HitCase{"AttackerNamed", true}, HitCase{"OnlyTheBulletsWay", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiTest, SoldierOffTheNavigationMeshLogsAndStandsInsteadOfFailing) {
  LoadYard();
  // Has to exist before the soldier is spawned, or the error could be logged before anyone
  // listens.
  LogCapture log;
  Dummy("Player", Vec3(30, 0, 10), 1);
  Soldier& s = SpawnSoldier("Lost", Vec3(30, 0, 0), 0, 0, [](Soldier& soldier) { soldier.idleBehaviour = 3; });
  Frames(120);
  EXPECT_TRUE(log.ContainsError("Soldier on 'Lost': off the navigation mesh; it stands and fights from where it is"));
  EXPECT_TRUE(s.OffNavMesh());
  // Standing means not moving at all: neither a step nor a snap to the nearest point of the mesh
  // is accepted.
  EXPECT_NEAR(s.GetTransform().Position().x, 30, 1e-4);
  EXPECT_NEAR(s.GetTransform().Position().z, 0, 1e-4);
  EXPECT_TRUE(s.GetMemory().visible) << "it still looks and fights";
}

}  // namespace
}  // namespace trifront
