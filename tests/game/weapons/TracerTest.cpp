// Tracers over a player rig firing at a wall: a streak from the muzzle to where each shot
// ended, gone after its despawn time, none for blades or grenades, every n-th shot when asked,
// and a steady burst that allocates nothing (the copies come from the pool).

#include "game/weapons/TracerScript.h"
#include "game/weapons/TracerSpawner.h"
#include "game/weapons/ArmsFixture.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "support/allocations/AllocationCounter.h"

namespace trifront::testing {
namespace {

class TracerTest : public ArmsTest {
 protected:
  TracerSpawner* spawner = nullptr;

  TracerTest() {
    Box("Wall", {0, 1.5f, 20}, {10, 4, 0.5f});
    SceneObject& tracer = engine.Templates().CreateObject("Tracer");
    tracer.AddComponent<TracerScript>().despawnTime = 0.1f;
    SceneObject& streak = engine.Templates().CreateObject("Streak", &tracer);
    streak.GetTransform().SetLocalScale({0.02f, 0.02f, 1});
    streak.AddComponent<render::MeshRenderer>();
    spawner = &Make("Tracers", hudRoot).AddComponent<TracerSpawner>();
    spawner->tracer.root = ObjectHandle(&tracer);
    spawner->prewarm = 16;
    rifle->roundsPerMinute = 600;
  }
  size_t LiveTracers() const { return engine.FindObjectsOfType<TracerScript>().size(); }
};

TEST_F(TracerTest, EachShotDrawsAStreakToWhereItEndedThatGoesAfterItsTime) {
  StartRig();
  Run(0.5);
  ASSERT_TRUE(hub->Attack.TryStart());
  Frames(1);
  hub->Attack.TryStop();
  ASSERT_EQ(rifle->ShotsFired(), 1);
  ASSERT_EQ(spawner->TracersSpawned(), 1);
  const auto live = engine.FindObjectsOfType<TracerScript>();
  ASSERT_EQ(live.size(), 1u);
  const Transform& t = live[0]->GetTransform();
  // The muzzle is about 0.9 m ahead of the player, the wall's face 19.75 m.
  EXPECT_NEAR(t.LocalScale().z, 18.85f, 0.5f) << "as long as the way to the wall";
  EXPECT_NEAR(t.Position().z, 10.3f, 0.5f) << "centred between muzzle and wall";
  Run(0.15);
  EXPECT_EQ(LiveTracers(), 0u);
}

TEST_F(TracerTest, BladesAndGrenadesDrawNoneAndEveryNthShotDrawsOne) {
  spawner->everyShot = 3;
  StartRig();
  fps::Weapon& knife = AddWeapon("1Knife", fps::FireKind::Melee, 1);
  for (const fps::Weapon* w : {&knife, grenade}) spawner->Shot(*w, {0, 1, 0}, {0, 1, 10});
  EXPECT_EQ(spawner->TracersSpawned(), 0);
  for (int i = 0; i < 7; ++i) spawner->Shot(*rifle, {0, 1, 0}, {0, 1, 10});
  EXPECT_EQ(spawner->TracersSpawned(), 3) << "shots 1, 4 and 7";
  spawner->Shot(*rifle, {0, 1, 0}, {0, 1, 1});
  spawner->Shot(*rifle, {0, 1, 0}, {0, 1, 1});
  spawner->Shot(*rifle, {0, 1, 0}, {0, 1, 1});
  EXPECT_EQ(spawner->TracersSpawned(), 3) << "a shot shorter than minDistance";
}

TEST_F(TracerTest, ASteadyBurstAllocatesNothing) {
  StartRig();
  Run(0.5);
  ASSERT_TRUE(hub->Attack.TryStart());
  Frames(90);  // the pool and the lists reach their size
  const int before = spawner->TracersSpawned();
  AllocationCounter counter;
  Frames(60);
  EXPECT_EQ(counter.Stop(), 0);
  EXPECT_GE(spawner->TracersSpawned() - before, 9);
  EXPECT_LE(LiveTracers(), 3u) << "each goes after 0.1 s";
}

}  // namespace
}  // namespace trifront::testing
