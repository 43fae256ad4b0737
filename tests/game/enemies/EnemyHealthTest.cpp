/*
 * Follows damage from EnemyHealth into the rest of the game: the level's enemy counters, the
 * stored kill count, achievements, the weapon pick-up, the health bar and the sounds. Soldiers
 * come from the shared fixture, and a frame is stepped before the first hit so that their
 * components have started. Counters and preferences are read straight after the damage call, while
 * sounds and the bar's fill are read after another frame. The last test covers the sound hook that
 * guns receive.
 */
#include "EnemiesFixture.h"
#include "game/profile/ProfileKeys.h"
#include "platform/ai/SoldierGun.h"
#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

TEST_F(EnemiesTest, ABurstWhoseRoundsArriveInTheFrameOfTheDeathCountsOneKill) {
  // With 30 health, the first round leaves 10 and the second kills. The other four must not add a
  // kill, a sound or a second drop.
  EnemyHealth& health = MakeSoldier("Guard", 30, Vec3(4, 0, 7));
  Frames();
  // Six rounds of 20 in one frame: the second is lethal, the rest find a dead soldier.
  for (int i = 0; i < 6; ++i) health.Damage(20);
  EXPECT_TRUE(health.IsDead());
  EXPECT_EQ(Placement().remainingEnemy, kSoldiers - 1);
  EXPECT_EQ(Placement().killCounter, 1);
  EXPECT_EQ(prefs.GetInt(keys::kPlayerKills), 1);
  SceneObject* pickUp = Level().weaponPickUp.Get();
  ASSERT_TRUE(pickUp);
  EXPECT_TRUE(pickUp->ActiveInHierarchy());
  EXPECT_EQ(Level().weaponPickHolder->GetTransform().Position(), Vec3(4, 0, 7));
  Frames();
  EXPECT_EQ(ManagerSounds(), 1);
  // The component switches itself off after death, which the test sees one frame later.
  EXPECT_FALSE(health.Enabled());
}

TEST_F(EnemiesTest, ASecondKillLeavesThePickUpWhereTheFirstOneDropped) {
  EnemyHealth& first = MakeSoldier("First", 10, Vec3(1, 0, 0));
  EnemyHealth& second = MakeSoldier("Second", 10, Vec3(9, 0, 0));
  Frames();
  first.Damage(50);
  second.Damage(50);
  EXPECT_EQ(Placement().remainingEnemy, kSoldiers - 2);
  EXPECT_EQ(prefs.GetInt(keys::kPlayerKills), 2);
  // Both soldiers die without a frame in between, and the holder still stands where the first one
  // fell: the later death counts as a kill but does not move it.
  EXPECT_EQ(Level().weaponPickHolder->GetTransform().Position(), Vec3(1, 0, 0));
}

TEST_F(EnemiesTest, KillAchievementsAreReportedOnceOnTheirExactKill) {
  // A report needs both the exact count after the kill and a flag of 0. Kill 71 with the flag at 0
  // reports nothing, so a missed milestone is not made up later.
  struct Case {
    int killsBefore;
    int annihilatorFlag, gladiatorFlag;
    int annihilatorReports, gladiatorReports;
  };
  const Case cases[] = {
      {69, 0, 0, 1, 0},   // the 70th
      {69, 1, 0, 0, 0},   // the 70th, already earned
      {70, 0, 0, 0, 0},   // the 71st, even with the flag still 0
      {199, 0, 0, 0, 1},  // the 200th
      {199, 0, 1, 0, 0},  // the 200th, already earned
      {200, 0, 0, 0, 0},  // the 201st
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.killsBefore);
    // Preferences and reports persist through the loop, so every case writes its own starting
    // values, and the reports are compared as differences from before the kill.
    prefs.SetInt(keys::kPlayerKills, c.killsBefore);
    prefs.SetInt(keys::kAnnihilator, c.annihilatorFlag);
    prefs.SetInt(keys::kGladiator, c.gladiatorFlag);
    const int annihilator = Reports("annihilator"), gladiator = Reports("gladiator");
    EnemyHealth& health = MakeSoldier("Soldier " + std::to_string(++n));
    Frames();
    health.Damage(100);
    // This hit lands on a dead soldier; counting it would turn 69 into 71 and could repeat the
    // report.
    health.Damage(100);
    EXPECT_EQ(prefs.GetInt(keys::kPlayerKills), c.killsBefore + 1);
    EXPECT_EQ(Reports("annihilator") - annihilator, c.annihilatorReports);
    EXPECT_EQ(Reports("gladiator") - gladiator, c.gladiatorReports);
    if (c.killsBefore + 1 == 70) {
      EXPECT_EQ(prefs.GetInt(keys::kAnnihilator), 1);
    }
    if (c.killsBefore + 1 == 200) {
      EXPECT_EQ(prefs.GetInt(keys::kGladiator), 1);
    }
  }
}

TEST_F(EnemiesTest, TeamDeathmatchKillsLeaveTheCampaignCountAlone) {
  UserStatsHolder::Instance->selectedMode = 1;
  EnemyHealth& health = MakeSoldier("Bot");
  Frames();
  health.Damage(100);
  EXPECT_TRUE(health.IsDead());
  EXPECT_EQ(prefs.GetInt(keys::kPlayerKills), 0);
  EXPECT_EQ(Placement().killCounter, 0);
  // The match still loses an enemy here, although neither the level's kill counter nor the stored
  // count moves.
  EXPECT_EQ(Placement().remainingEnemy, kSoldiers - 1);
}

TEST_F(EnemiesTest, TheHealthBarShowsForTwoSecondsFromTheFirstHitAndHidesAtDeath) {
  EnemyHealth& health = MakeSoldier("Guard", 100);
  EnemyController& c = *health.Object().GetComponent<EnemyController>();
  Frames();
  health.Damage(20);
  EXPECT_TRUE(c.HBCanvas->ActiveSelf());
  Frames();
  // The bar shows health over the full mark: 100 - 20 = 80 of 100, hence 0.8.
  EXPECT_FLOAT_EQ(c.hBar->fillAmount, 0.8f);
  engine.StepFrames(60, kFrame);  // 1 s
  health.Damage(20);              // does not extend the showing
  Frames();
  EXPECT_FLOAT_EQ(c.hBar->fillAmount, 0.6f);
  // About 124 frames, a little over 2 s, have now passed since the first hit. Had the second hit
  // restarted the time, the bar would stay up for roughly another second.
  engine.StepFrames(62, kFrame);
  EXPECT_FALSE(c.HBCanvas->ActiveSelf()) << "2 s after the first showing";
  health.Damage(20);
  EXPECT_TRUE(c.HBCanvas->ActiveSelf()) << "the next hit shows it again";
  health.Damage(100);
  EXPECT_FALSE(c.HBCanvas->ActiveSelf()) << "hidden at death";
}

TEST_F(EnemiesTest, TheBarsFullMarkIsTheHealthAtCreation) {
  EnemyHealth& health = MakeSoldier("Guard", 100);
  EnemyController& c = *health.Object().GetComponent<EnemyController>();
  // The mark was taken at 100 before this call, so raising the health to 150 leaves it alone.
  // After 30 damage 120 of 100 is capped at 1, and after 40 more 80 of 100 gives 0.8.
  health.SetHealth(150);  // as a spawner does after creating the soldier
  EXPECT_FLOAT_EQ(c.maxAmount, 100);
  Frames();
  health.Damage(30);
  Frames();
  EXPECT_FLOAT_EQ(c.hBar->fillAmount, 1.0f) << "120 of 100 shows a full bar";
  health.Damage(40);
  Frames();
  EXPECT_FLOAT_EQ(c.hBar->fillAmount, 0.8f);
}

TEST_F(EnemiesTest, ASoldierWithoutControllerStillDiesAndCounts) {
  SceneObject& o = Make("Bare");
  // There is no EnemyController on this object, so the death has to cope with a missing one and
  // still do its counting.
  auto& health = o.AddComponent<EnemyHealth>();
  health.health = 10;
  Frames();
  health.Damage(20);
  EXPECT_TRUE(health.IsDead());
  EXPECT_EQ(Placement().remainingEnemy, kSoldiers - 1);
  EXPECT_EQ(prefs.GetInt(keys::kPlayerKills), 1);
}

TEST_F(EnemiesTest, EachShotOfAGunWithABulletSoundPlaysALevelFireSound) {
  LevelManagerScript& level = Level();
  level.source = level.GetComponent<AudioSource>();
  level.fireEffects = {{"beep"}};
  SceneObject& o = Make("Gunner");
  o.SetActive(false);
  o.AddComponent<EnemyHealth>();
  auto& loud = Make("Rifle", &o).AddComponent<SoldierGun>();
  auto& silent = Make("Pistol", &o).AddComponent<SoldierGun>();
  loud.bulletSound = {"beep"};
  // Activation comes last, once both guns hang below the soldier. The hooks are expected at once,
  // with no frame stepped, and the silent gun receives one too.
  o.SetActive(true);
  ASSERT_TRUE(loud.ShotHook);
  ASSERT_TRUE(silent.ShotHook);
  silent.ShotHook(silent);
  Frames();
  EXPECT_EQ(ManagerSounds(), 0) << "a gun without a bullet sound is silent";
  loud.ShotHook(loud);
  loud.ShotHook(loud);
  Frames();
  EXPECT_EQ(ManagerSounds(), 2);
}

}  // namespace
}  // namespace trifront::testing
