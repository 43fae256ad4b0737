// The boss on a floor with a navigation mesh: whether it follows, holds its ground to shoot
// or stands idle at the edges of its distances, its shots' sound and aim, and its death.

#include "game/GameTest.h"
#include "game/enemies/BossAIScript.h"
#include "game/enemies/BossMotions.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/SurfaceIdentifier.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class BossTest : public GameTest {
 protected:
  bool withSource = true;
  float attackProbability = 0.5f;
  float hitAccuracy = 0.5f;
  ObjectHandle boss, player;
  NavSystem* nav = nullptr;

  BossTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    nav = &engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{folder.File("cache"), 0}));
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    engine.GetRandom().Seed(7);
  }

  // The boss at the origin, standing still (its agent has no speed), the player `metres` ahead.
  void Start(float metres) {
    Scene("Yard", [this, metres](trifront::Scene& s) {
      SceneObject& floor = s.CreateObject("Floor");
      floor.GetTransform().SetPosition({0, -0.2f, 0});
      auto& ground = floor.AddComponent<BoxCollider>();
      ground.size = {80, 0.4f, 80};
      ground.walkable = true;
      SceneObject& p = s.CreateObject("Player");
      p.SetTag("Player");
      p.GetTransform().SetPosition({0, 0, metres});
      auto& health = p.AddComponent<fps::PlayerDamageHandler>();
      health.MaxHealth = health.CurrentHealth = 100000;
      player = &p;
      SceneObject& b = s.CreateObject("Boss");
      // The bones the boss's motions pose.
      SceneObject& hips = s.CreateObject("Hips", &s.CreateObject("Body", &b));
      SceneObject& torso = s.CreateObject("Torso", &hips);
      for (const char* leg : {"LegL", "LegR"}) s.CreateObject(leg, &hips);
      for (const char* arm : {"ArmL", "ArmR"}) s.CreateObject(arm, &torso);
      b.AddComponent<anim::Animator>().controller = {kBossController};
      b.AddComponent<NavMeshAgent>().speed = 0;
      if (withSource) b.AddComponent<AudioSource>().playOnAwake = false;
      b.AddComponent<fps::SurfaceIdentifier>();
      auto& ai = b.AddComponent<BossAIScript>();
      ai.health = 300;
      ai.AttackProbability = attackProbability;
      ai.HitAccuracy = hitAccuracy;
      ai.GunSound = {"gun_machinegun"};
      ai.deathSound = {"scream_3"};
      boss = &b;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Yard"));
    ASSERT_TRUE(FramesUntil([&] { return nav->Mesh() != nullptr && Agent().IsOnNavMesh(); }, 600));
    // Level with the boss as it stands on the mesh, so the distance is exactly `metres`.
    player->GetTransform().SetPosition(boss->GetTransform().Position() + Vec3(0, 0, metres));
  }

  BossAIScript& Boss() { return *boss->GetComponent<BossAIScript>(); }
  NavMeshAgent& Agent() { return *boss->GetComponent<NavMeshAgent>(); }
  float PlayerHealth() { return player->GetComponent<fps::PlayerDamageHandler>()->CurrentHealth; }
  // Where the agent is headed, seen from above (it stands on the mesh, a little off the floor).
  static bool Near(const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)) < 0.01f; }
  bool Follows() { return Near(Agent().Destination(), player->GetTransform().Position()); }
  bool Holds() { return Near(Agent().Destination(), boss->GetTransform().Position()); }
};

struct Stance {
  const char* what;
  float metres;
  float attackProbability;
  bool follows;  // every frame; else it holds its ground every frame
  const char* state;  // the animator's state once settled
};

TEST_F(BossTest, FollowsHoldsOrStandsAtTheEdgesOfItsDistances) {
  const Stance stances[] = {
      {"exactly at the follow distance", 20, 0, true, BossAIScript::kWalk},
      {"a hair beyond it", 20.01f, 0, false, BossAIScript::kIdle},
      {"exactly at the attack distance, always willing", 10, 1, true, BossAIScript::kWalk},
      {"a hair inside it, always willing", 9.99f, 1, false, BossAIScript::kIdle},
      {"close, never willing", 3, 0, true, BossAIScript::kWalk},
  };
  for (const Stance& s : stances) {
    SCOPED_TRACE(s.what);
    attackProbability = s.attackProbability;
    Start(s.metres);
    for (int frame = 0; frame < 30; ++frame) {
      Frames();
      ASSERT_EQ(Follows(), s.follows) << "frame " << frame;
      ASSERT_EQ(Holds(), !s.follows) << "frame " << frame;
      if (!s.follows) {
        ASSERT_FALSE(Agent().isStopped);
      }
    }
    EXPECT_EQ(boss->GetComponent<anim::Animator>()->CurrentState(), s.state);
  }
}

TEST_F(BossTest, StopsToShootOnAboutTheShareOfFramesItIsWillingTo) {
  Start(5);
  int held = 0;
  for (int frame = 0; frame < 400; ++frame) {
    Frames();
    held += Holds();
  }
  EXPECT_GT(held, 150);
  EXPECT_LT(held, 250);
}

TEST_F(BossTest, EveryShotSoundsAndAboutHalfOfThemHurt) {
  Start(5);
  const float before = PlayerHealth();
  constexpr int kShots = 400;
  for (int i = 0; i < kShots; ++i) Boss().ShootEvent();
  const float hits = (before - PlayerHealth()) / Boss().DamagePoints;
  EXPECT_GT(hits, 0.4f * kShots);
  EXPECT_LT(hits, 0.6f * kShots);
  Frames(200);  // the shots die away
  const int sounding = boss->GetComponent<AudioSource>()->VoiceCount();
  for (int i = 0; i < 6; ++i) Boss().ShootEvent();
  Frames();
  EXPECT_EQ(boss->GetComponent<AudioSource>()->VoiceCount(), sounding + 6);
}

// The standing animation fires its shots whenever the boss stands, also far off or dead.
TEST_F(BossTest, ShotsFromBeyondTheAttackDistanceOrAfterDeathHurtNoOne) {
  hitAccuracy = 1;
  Start(15);
  Frames();
  const float before = PlayerHealth();
  for (int i = 0; i < 20; ++i) Boss().ShootEvent();
  EXPECT_EQ(PlayerHealth(), before);
  player->GetTransform().SetPosition({0, 0, 5});
  Frames();
  Boss().Damage(1000);
  for (int i = 0; i < 20; ++i) Boss().ShootEvent();
  EXPECT_EQ(PlayerHealth(), before);
}

TEST_F(BossTest, DiesWhereItStandsWithoutItsAgentOrSurfaceAndDoesNothingAfter) {
  Start(5);
  Boss().Damage(1000);
  Frames();
  EXPECT_TRUE(Boss().IsDead());
  EXPECT_TRUE(boss);
  EXPECT_TRUE(boss->ActiveSelf());
  EXPECT_FALSE(Agent().Enabled());
  EXPECT_EQ(boss->GetComponent<fps::SurfaceIdentifier>(), nullptr);
  EXPECT_GT(boss->GetComponent<AudioSource>()->VoiceCount(), 0);  // the death sound
  const Vec3 destination = Agent().Destination();
  player->GetTransform().SetPosition({3, 0, 8});
  Frames(10);
  EXPECT_EQ(Agent().Destination(), destination);
}

TEST_F(BossTest, WithoutASoundSourceItShootsAndDiesSilently) {
  withSource = false;
  hitAccuracy = 1;
  Start(5);
  LogCapture log;
  const float before = PlayerHealth();
  Boss().ShootEvent();
  EXPECT_EQ(PlayerHealth(), before - Boss().DamagePoints);
  Boss().Damage(1000);
  Frames();
  EXPECT_TRUE(Boss().IsDead());
  EXPECT_EQ(log.ErrorCount(), 0u);
}

}  // namespace
}  // namespace trifront::testing
