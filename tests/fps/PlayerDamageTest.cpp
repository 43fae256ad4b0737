/*
 * Hurts a complete player rig and checks its health, its death, the red flash and the shake of the
 * view. Damage comes in by message, by typed hit, by direct call or from a blast, and all of it
 * ends in the same health component. The hub's health value must follow that component, and the
 * game's death hook decides whether the death step runs.
 */
#include "fps/RigFixture.h"
#include "platform/fps/DamageFlashOverlay.h"

namespace trifront::testing {
namespace {

class PlayerDamageTest : public RigTest {};

TEST_F(PlayerDamageTest, TheDamageMessageAndHitsTakeHealthAndDamageAfterDeathChangesNothing) {
  Rig rig = Build();
  Activate(rig);
  rig.root->Send("Damage", 30.0f);
  EXPECT_FLOAT_EQ(rig.health->CurrentHealth, 70);
  EXPECT_FLOAT_EQ(rig.hub->Health.Get(), 70);
  fps::Hit hit;
  // More than the 70 left, so the health must stop at 0.
  hit.amount = 80;
  rig.root->Send(hit);
  EXPECT_FLOAT_EQ(rig.health->CurrentHealth, 0);
  EXPECT_TRUE(rig.health->IsDead());
  rig.root->Send("Damage", 10.0f);
  rig.root->Send(hit);
  EXPECT_FLOAT_EQ(rig.health->CurrentHealth, 0);
  rig.health->Revive();
  EXPECT_FLOAT_EQ(rig.health->CurrentHealth, rig.health->MaxHealth);
}

TEST_F(PlayerDamageTest, DeathRunsTheGamesHookOnceAndTheDeathStepOnlyWhenItSaysSo) {
  for (bool campaign : {true, false}) {
    // The first player stays in the scene during the second round, so the second one is built 5 m
    // to the side.
    Rig rig = Build({campaign ? 0.0f : 5.0f, 0, 0});
    Activate(rig);
    int calls = 0;
    rig.health->onDeath = [&] {
      ++calls;
      // Returning true lets the death step run; false leaves the death to the game.
      return campaign;
    };
    rig.hub->moveInput = {0, 1};
    rig.health->Damage(500);
    // A second deadly blow must not call the hook again.
    rig.health->Damage(500);
    EXPECT_EQ(calls, 1);
    Run(0.5f);
    // The time since death runs only if the hook allowed the death step.
    EXPECT_EQ(rig.health->DeadFor() > 0, campaign);
    if (campaign) {
      EXPECT_EQ(rig.hub->moveInput, Vec2(0, 0)) << "the death step stops the player";
      EXPECT_LT(rig.eyes->GetTransform().LocalPosition().y, 1.0f);
    }
  }
}

TEST_F(PlayerDamageTest, TheFlashShowsOnlyWhileTheOverlayIsOn) {
  Rig rig = Build();
  SceneObject& overlay = Make("Pain");
  auto& flash = overlay.AddComponent<fps::DamageFlashOverlay>();
  rig.health->damageFlash = &flash;
  Activate(rig);
  rig.health->Damage(20);
  Frames(1);
  EXPECT_GT(flash.Alpha(), 0.2f);
  // One second is enough for the flash to fade to exactly 0, so the next check starts from a dark
  // overlay.
  Run(1);
  EXPECT_FLOAT_EQ(flash.Alpha(), 0);
  flash.SetGUIStatus(false);
  rig.health->Damage(20);
  Frames(1);
  EXPECT_FLOAT_EQ(flash.Alpha(), 0);
}

TEST_F(PlayerDamageTest, ABlastNearThePlayerHurtsItAndABlastBehindAWallDoesNot) {
  Rig rig = Build();
  Activate(rig);
  // Stands between the player and the blast at z = 5, while the second blast comes from the open
  // side at z = -3.
  Box("Wall", {0, 1, 3}, {6, 3, 0.3f});
  fps::ExplosionSpec behind;
  behind.center = {0, 1, 5};
  fpsSystem.Explode(behind);
  EXPECT_FLOAT_EQ(rig.health->CurrentHealth, 100);
  fps::ExplosionSpec open;
  open.center = {0, 1, -3};
  open.damage = 60;
  fpsSystem.Explode(open);
  EXPECT_LT(rig.health->CurrentHealth, 100);
  // The full 60 would leave exactly 40, so more than 40 shows that distance weakened the blast.
  EXPECT_GT(rig.health->CurrentHealth, 40);
}

}  // namespace
}  // namespace trifront::testing

namespace trifront::testing {
namespace {

TEST_F(PlayerDamageTest, ABlastNearbyShakesTheViewAndOneFarAwayDoesNot) {
  Rig rig = Build();
  Activate(rig);
  // Taken before any blast, so both offsets are measured from the same resting place.
  const Vec3 rest = rig.eyes->GetTransform().LocalPosition();
  fps::ExplosionSpec far;
  far.center = {0, 1, 40};
  fpsSystem.Explode(far);
  Run(0.1f);
  EXPECT_LT(glm::length(rig.eyes->GetTransform().LocalPosition() - rest), 1e-3f);
  fps::ExplosionSpec near;
  near.center = {0, 1, 8};
  // With no damage, the shake can only come from the blast being near and not from being hurt.
  near.damage = 0;
  fpsSystem.Explode(near);
  Run(0.1f);
  EXPECT_GT(glm::length(rig.eyes->GetTransform().LocalPosition() - rest), 5e-3f);
}

}  // namespace
}  // namespace trifront::testing
