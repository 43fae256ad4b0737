// A steady frame of a firefight allocates nothing: the player's rifle firing at soldiers'
// hit boxes, soldiers' bullets (from their pool) striking the player, the soldiers and a wall.

#include "fps/RigFixture.h"
#include "platform/fps/Bullet.h"
#include "platform/fps/DamageableObject.h"
#include "support/allocations/AllocationCounter.h"

namespace trifront::testing {
namespace {

class SteadyFireTest : public RigTest {};

TEST_F(SteadyFireTest, AFrameOfFireAllocatesNothing) {
  Rig rig = Build();
  fps::Weapon& rifle = AddWeapon(rig, "4AssaultRifle");
  rifle.magazineSize = rifle.roundsInMagazine = 100000;
  rifle.hipSpread = 2;
  for (int i = 0; i < 6; ++i) {
    BoxCollider& body = Box("Soldier", {-3.0f + i, 0.8f, 15}, {0.5f, 1.6f, 0.4f});
    body.Object().SetTag("HitBox");
    body.Object().AddComponent<fps::DamageableObject>().health = 1e9f;
  }
  Box("Wall", {0, 2, 30}, {30, 4, 1});
  SceneObject& round = engine.Templates().CreateObject("Round");
  auto& bullet = round.AddComponent<fps::Bullet>();
  bullet.speed = 120;
  bullet.lifetime = 0.5f;  // a miss ends behind the player
  engine.Prewarm(round, 80);
  Activate(rig);
  rig.health->MaxHealth = rig.health->CurrentHealth = 1e6f;
  rig.weapons->SelectWeaponByName("4AssaultRifle");
  Run(1);
  rig.hub->Attack.TryStart();
  rig.hub->moveInput = {0.3f, 0};
  Random& random = engine.GetRandom();
  int kind = 0;
  auto frame = [&] {
    // Three rounds a frame from down range: at the player, at the soldiers, into the wall.
    for (int i = 0; i < 3; ++i) {
      const Vec3 from{random.Range(-5.0f, 5.0f), 1.4f, 28};
      const Vec3 to = (++kind % 3 == 0) ? Vec3(0, 1, 0) : (kind % 3 == 1) ? Vec3(from.x, 0.8f, 10) : Vec3(from.x, 1.4f, 40);
      engine.Spawn(round, from, math::LookRotation(to - from));
    }
    Frames(1);
  };
  for (int i = 0; i < 60; ++i) frame();  // the pools and lists reach their size
  AllocationCounter counter;
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(counter.Stop(), 0);
  EXPECT_GT(rifle.ShotsFired(), 10);
  EXPECT_LT(rig.health->CurrentHealth, rig.health->MaxHealth) << "the soldiers' rounds reached the player";
}

}  // namespace
}  // namespace trifront::testing
