/*
 * Checks how weapons fire, run dry, reload, change over and count their hits, on a rig built in
 * code and without content files. A test builds the rig, sets the weapon's fields and calls
 * ReadyWith, then works the trigger, reload and zoom through the hub as a player would and lets
 * time pass with Run. Most waits end between two events, such as 1.05 s for shots 0.1 s apart, so
 * that a frame more or less does not change a count.
 */
#include "fps/RigFixture.h"

namespace trifront::testing {
namespace {

class WeaponTest : public RigTest {
 protected:
  // A rig holding one automatic rifle, drawn and ready.
  fps::Weapon& Rifle(Rig& rig, int magazine = 30, int reserve = 60) {
    fps::Weapon& w = AddWeapon(rig, "4AssaultRifle");
    // One shot every 0.1 s, which the waits and round counts below are worked out from.
    w.roundsPerMinute = 600;
    w.magazineSize = magazine;
    w.roundsInMagazine = magazine;
    w.reserveRounds = reserve;
    w.maxReserveRounds = 500;
    w.drawSeconds = 0.2f;
    w.holsterSeconds = 0.2f;
    w.reloadSeconds = 1.5f;
    return w;
  }
  void ReadyWith(Rig& rig, const std::string& name) {
    Activate(rig);
    ASSERT_TRUE(rig.weapons->SelectWeaponByName(name));
    // Longer than the rifle's 0.2 s draw, so it may fire on return. A failed assertion above
    // leaves just this helper, not the test that called it.
    Run(0.5f);
  }
};

// Hears the reload phases as the reload-sound components do.
class PhaseProbe : public Component {
  TRIFRONT_COMPONENT(PhaseProbe)
 public:
  std::vector<std::string> heard;
  void Up() { heard.push_back("Up"); }
  void BulletsOut() { heard.push_back("BulletsOut"); }
  void BulletsIn() { heard.push_back("BulletsIn"); }
  void down() { heard.push_back("down"); }
  void Ready() { heard.push_back("Ready"); }
};
// Reload phases are sent by name, so each string here must match an entry of reloadPhases exactly,
// the lower-case "down" included.
TRIFRONT_REGISTER(PhaseProbe, Component) {
  type.Operation("Up", &PhaseProbe::Up);
  type.Operation("BulletsOut", &PhaseProbe::BulletsOut);
  type.Operation("BulletsIn", &PhaseProbe::BulletsIn);
  type.Operation("down", &PhaseProbe::down);
  type.Operation("Ready", &PhaseProbe::Ready);
}

class FrameRateTest : public WeaponTest, public ::testing::WithParamInterface<double> {};

TEST_P(FrameRateTest, FireRateAndRecoilRecoveryDoNotDependOnTheFrameRate) {
  const double dt = GetParam();
  Rig rig = Build();
  // Far more rounds than the 18 fired, so that no reload cuts into the timing.
  fps::Weapon& rifle = Rifle(rig, 200, 0);
  rifle.roundsPerMinute = 700;
  rifle.recoilPitch = 1.5f;
  // Without variance each shot kicks by exactly 1.5, which the formula below relies on.
  rifle.recoilVariance = 0;
  rifle.recoilRecovery = 6;
  ReadyWith(rig, "4AssaultRifle");
  ASSERT_TRUE(rifle.IsReady());
  // Read before the trigger is pulled: this is the time of shot 0, and shot k follows k intervals
  // later.
  const double pull = engine.GetTime().time;
  ASSERT_TRUE(rig.hub->Attack.TryStart());
  Run(1.5f, dt);
  rig.hub->Attack.TryStop();
  // A shot every 60/700 s from the pull: 18 by 1.5 s, at every frame rate.
  EXPECT_EQ(rifle.ShotsFired(), 18);
  // The view's recoil at moments every frame rate lands on, against the shots' own times.
  const double interval = 60.0 / 700;
  for (int step = 0; step <= 3; ++step) {
    if (step > 0) Run(1.0f / 6, dt);
    const double now = engine.GetTime().time;
    double expected = 0;
    // Each kick fades by itself as 1.5 * e^(-6t), and the view shows their sum. A kick 1/6 s old
    // is down to about 0.55. Using the shots' exact times, not the frames they were handled in, is
    // what makes all rates agree.
    for (int k = 0; k < 18; ++k) expected += 1.5 * std::exp(-6 * (now - (pull + k * interval)));
    EXPECT_NEAR(rig.eyes->ViewPitch(), expected, 1e-3) << "at " << now - pull << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameRateTest, ::testing::Values(1.0 / 30, 1.0 / 60, 1.0 / 144));

TEST_F(WeaponTest, AmmunitionNeverGoesNegative) {
  Rig rig = Build();
  fps::Weapon& rifle = Rifle(rig, 5, 0);
  ReadyWith(rig, "4AssaultRifle");
  rig.hub->Attack.TryStart();
  // Time enough for some twenty shots, so the trigger stays held long after the five rounds are
  // gone.
  Run(2);
  EXPECT_EQ(rifle.ShotsFired(), 5);
  EXPECT_EQ(rifle.roundsInMagazine, 0);
  EXPECT_EQ(rifle.reserveRounds, 0);
  EXPECT_FALSE(rig.hub->Reload.TryStart()) << "nothing to reload with";
}

TEST_F(WeaponTest, AReloadMovesRoundsOnlyWhenItCompletes) {
  Rig rig = Build();
  fps::Weapon& rifle = Rifle(rig, 30, 40);
  ReadyWith(rig, "4AssaultRifle");
  rig.hub->Attack.TryStart();
  // Shots at 0, 0.1 and so on up to 1.0 s make 11, leaving 19 of 30.
  Run(1.05f);
  rig.hub->Attack.TryStop();
  ASSERT_EQ(rifle.roundsInMagazine, 19);
  ASSERT_TRUE(rig.hub->Reload.TryStart());
  Run(1.0f);
  EXPECT_EQ(rifle.roundsInMagazine, 19);
  EXPECT_EQ(rifle.reserveRounds, 40);
  // Now 1.6 s into a 1.5 s reload. The 11 missing rounds move over, so the reserve goes from 40 to
  // 29.
  Run(0.6f);
  EXPECT_EQ(rifle.roundsInMagazine, 30);
  EXPECT_EQ(rifle.reserveRounds, 29);
  EXPECT_FALSE(rig.hub->Reload.Active());
}

TEST_F(WeaponTest, AReloadCutShortByAWeaponChangeGivesNoFreeRounds) {
  Rig rig = Build();
  fps::Weapon& rifle = Rifle(rig, 30, 40);
  fps::Weapon& pistol = AddWeapon(rig, "2Pistol", fps::FireKind::SemiAutomatic);
  pistol.drawSeconds = pistol.holsterSeconds = 0.1f;
  ReadyWith(rig, "4AssaultRifle");
  rig.hub->Attack.TryStart();
  Run(0.55f);
  rig.hub->Attack.TryStop();
  // Six shots by 0.55 s leave 24 in the magazine and 40 in reserve, 64 in all. The total is
  // compared, since a cancelled reload may neither add nor lose a round.
  const int before = rifle.roundsInMagazine + rifle.reserveRounds;
  ASSERT_TRUE(rig.hub->Reload.TryStart());
  Run(1.0f);
  rig.weapons->SelectWeaponByName("2Pistol");
  // Checked before any frame runs: the reload must end with the switch itself.
  EXPECT_FALSE(rig.hub->Reload.Active());
  Run(1.0f);
  rig.weapons->SelectWeaponByName("4AssaultRifle");
  Run(1.0f);
  EXPECT_EQ(rifle.roundsInMagazine + rifle.reserveRounds, before);
  EXPECT_LT(rifle.roundsInMagazine, 30);
}

TEST_F(WeaponTest, AnEmptyMagazineClicksAndReloadsItself) {
  Rig rig = Build();
  fps::Weapon& rifle = Rifle(rig, 3, 10);
  ReadyWith(rig, "4AssaultRifle");
  rig.hub->Attack.TryStart();
  Run(0.4f);
  EXPECT_EQ(rifle.ShotsFired(), 3);
  // The three rounds go at 0, 0.1 and 0.2 s; the reload then starts with the trigger still held
  // and no one asking for it.
  EXPECT_TRUE(rig.hub->Reload.Active());
  rig.hub->Attack.TryStop();
  Run(1.6f);
  EXPECT_EQ(rifle.roundsInMagazine, 3);
  EXPECT_EQ(rifle.reserveRounds, 7);
}

TEST_F(WeaponTest, ASwitchPutsAwayThenTakesOutAndCannotFireMeanwhile) {
  Rig rig = Build();
  Rifle(rig);
  fps::Weapon& pistol = AddWeapon(rig, "2Pistol", fps::FireKind::SemiAutomatic);
  pistol.drawSeconds = 0.4f;
  ReadyWith(rig, "4AssaultRifle");
  std::vector<std::string> names;
  // Added once the rifle is out, so the rifle's own name is not heard and the list holds just the
  // change to the pistol.
  rig.hub->CurrentWeaponName.AddListener([&](const std::string& n) { names.push_back(n); });
  rig.weapons->SelectWeaponByName("2Pistol");
  EXPECT_FALSE(rig.hub->Attack.TryStart()) << "putting the rifle away";
  // Past the rifle's 0.2 s holster but inside the pistol's 0.4 s draw: the pistol is already
  // current and still refuses to fire.
  Run(0.25f);
  EXPECT_EQ(rig.weapons->Current(), &pistol);
  EXPECT_FALSE(pistol.IsReady());
  EXPECT_FALSE(rig.hub->Attack.TryStart()) << "taking the pistol out";
  Run(0.45f);
  EXPECT_TRUE(pistol.IsReady());
  EXPECT_TRUE(rig.hub->Attack.TryStart());
  EXPECT_EQ(names, (std::vector<std::string>{"2Pistol"}));
  EXPECT_FALSE(rig.weapons->SelectWeaponByName("NoSuchGun"));
}

TEST_F(WeaponTest, ABurstFiresItsRoundsThenPauses) {
  Rig rig = Build();
  fps::Weapon& burst = AddWeapon(rig, "10CQ16", fps::FireKind::Burst);
  burst.roundsPerMinute = 900;  // 0.0667 s apart
  burst.burstRounds = 3;
  burst.burstPauseSeconds = 0.3f;
  burst.drawSeconds = 0;
  ReadyWith(rig, "10CQ16");
  rig.hub->Attack.TryStart();
  // The three shots are done after 0.133 s. The pause then keeps the count at three through the
  // next check, and the trigger, held all along, brings the second burst by the third.
  Run(0.2f);
  EXPECT_EQ(burst.ShotsFired(), 3);
  Run(0.2f);
  EXPECT_EQ(burst.ShotsFired(), 3);
  Run(0.2f);
  EXPECT_EQ(burst.ShotsFired(), 6);
}

TEST_F(WeaponTest, AShotgunShotCountsOnceWhateverItsPellets) {
  Rig rig = Build();
  HitProbe& soldier = Soldier("Soldier", {0, 0, 8});
  fps::Weapon& shotgun = AddWeapon(rig, "3Shotgun", fps::FireKind::Shotgun);
  shotgun.pellets = 9;
  shotgun.hipSpread = 2;
  // A full second between shots, so the short press below can fire only one.
  shotgun.roundsPerMinute = 60;
  ReadyWith(rig, "3Shotgun");
  rig.hub->Attack.TryStart();
  Run(0.1f);
  rig.hub->Attack.TryStop();
  EXPECT_EQ(shotgun.ShotsFired(), 1);
  EXPECT_GT(soldier.hits.size(), 1u);
  EXPECT_FLOAT_EQ(Pref("BulletFired"), 1);
  // Several pellets struck the soldier, yet the counters go by shots; otherwise hits could exceed
  // rounds fired.
  EXPECT_FLOAT_EQ(Pref("BulletHit"), 1);
}

TEST_F(WeaponTest, AKnifeNeitherCountsNorReachesFar) {
  Rig rig = Build();
  HitProbe& near = Soldier("Near", {0, 0, 1.2f});
  fps::Weapon& knife = AddWeapon(rig, "1Knife", fps::FireKind::Melee);
  // No magazine at all: the swing must work without rounds to spend.
  knife.magazineSize = 0;
  knife.range = 1.8f;
  knife.damage = 50;
  ReadyWith(rig, "1Knife");
  rig.eyes->SetPitch(-25);
  Run(0.1f);
  rig.hub->Attack.TryStart();
  Run(0.1f);
  EXPECT_EQ(knife.ShotsFired(), 1);
  EXPECT_FALSE(rig.hub->Attack.Active()) << "one swing a press";
  EXPECT_EQ(near.hits.size(), 1u);
  EXPECT_FLOAT_EQ(Pref("BulletFired"), 0);
  EXPECT_FLOAT_EQ(Pref("BulletHit"), 0);
}

TEST_F(WeaponTest, ZoomIsRefusedForAWeaponThatCannotZoom) {
  Rig rig = Build();
  fps::Weapon& gatling = AddWeapon(rig, "7GatlingGun");
  gatling.zoomFieldOfView = 0;
  ReadyWith(rig, "7GatlingGun");
  EXPECT_FALSE(rig.hub->Zoom.TryStart());
}

TEST_F(WeaponTest, ReloadPhasesSendTheirMessagesAtTheirTimes) {
  Rig rig = Build();
  fps::Weapon& hmg = Rifle(rig, 30, 30);
  hmg.reloadSeconds = 1.5f;
  hmg.reloadPhases = {"Up", "BulletsOut", "BulletsIn", "down", "Ready"};
  // Pairs with reloadPhases by position, in seconds from the start of the reload. By 0.5 s just
  // 0.1 and 0.4 have passed, hence two messages; by 1.6 s all five have.
  hmg.reloadPhaseSeconds = {0.1f, 0.4f, 0.7f, 1.0f, 1.4f};
  auto& probe = hmg.Object().AddComponent<PhaseProbe>();
  ReadyWith(rig, "4AssaultRifle");
  rig.hub->Attack.TryStart();
  // Some rounds must be spent first, since a full magazine leaves a reload nothing to do.
  Run(0.15f);
  rig.hub->Attack.TryStop();
  ASSERT_TRUE(rig.hub->Reload.TryStart());
  Run(0.5f);
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"Up", "BulletsOut"}));
  Run(1.1f);
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"Up", "BulletsOut", "BulletsIn", "down", "Ready"}));
  EXPECT_EQ(hmg.roundsInMagazine, 30);
}

}  // namespace
}  // namespace trifront::testing
