// The exit door in a mission: switched on by the last kill, drained by standing in its zone,
// opened for good, and the mission-complete screen after it.

#include "game/objectives/DoorMotions.h"
#include "game/objectives/DoorOpeningScript.h"
#include "game/objectives/ObjectivesFixture.h"
#include "platform/anim/Animator.h"

namespace trifront::testing {
namespace {

constexpr Vec3 kZone{0, 0, 5}, kDoorAway{0, 0, -20};

class DoorTest : public ObjectivesTest {
 protected:
  ObjectHandle zone, doorUi, door, gun;

  DoorTest() {
    bombs = 1;  // the door stands for the level's last objective, so victory waits for it
    dress = [this](trifront::Scene& s, SceneObject& level) {
      door = &s.CreateObject("Door", &level);
      door->AddComponent<anim::Animator>().controller = {kDoorController};
      s.CreateObject("Hinge", door.Get());
      doorUi = &Hidden(s, "DoorUi");
      auto& bar = doorUi->AddComponent<ui::Image>();
      bar.type = ui::ImageType::Filled;
      zone = &Volume(s, "Zone", level, kZone);
      zone->GetComponent<BoxCollider>()->SetEnabled(false);
      auto& d = zone->AddComponent<DoorOpeningScript>();
      d.progressBar = &bar;
      d.Level6_UI = doorUi;
      d.door = door;
      d.levelCompleteScreen = complete;
      // A dead soldier's gun, dropped in the zone.
      gun = &s.CreateObject("DroppedGun", &level);
      gun->GetTransform().SetPosition(kZone);
      gun->AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.8f};
      gun->AddComponent<Rigidbody>().isKinematic = true;
    };
  }
  DoorOpeningScript& Door() { return *zone->GetComponent<DoorOpeningScript>(); }
  float Fill() { return Door().progressBar->fillAmount; }
  bool ZoneOn() { return zone->GetComponent<BoxCollider>()->Enabled(); }
};

TEST_F(DoorTest, StandingAtTheDoorWhileSoldiersLiveDoesNothing) {
  Start();
  Walk(kZone);
  GameSeconds(5);
  EXPECT_FALSE(ZoneOn());
  EXPECT_FALSE(doorUi->ActiveSelf());
  EXPECT_EQ(Fill(), 1);
  Kill();
  Frames();
  EXPECT_FALSE(ZoneOn());  // one soldier is still alive
}

TEST_F(DoorTest, TheDoorLevelCompletesOnlyAfterTheLastKillAndTheDoor) {
  Start();
  Walk(kDoorAway);
  KillAll();
  GameSeconds(12);
  EXPECT_TRUE(ZoneOn());
  EXPECT_EQ(CompleteShown(), 0);  // every soldier is dead, but the door is shut
  EXPECT_EQ(Fill(), 1);           // the dropped gun in the zone opens nothing
  Walk(kZone);
  EXPECT_TRUE(doorUi->ActiveSelf());
  const double from = engine.GetTime().time;
  EXPECT_TRUE(FramesUntil([&] { return Door().progressionDone; }, 1000));
  const double stood = engine.GetTime().time - from;
  EXPECT_GE(stood, 2.3 - 0.05);
  EXPECT_LE(stood, 2.3 + DoorOpeningScript::kStepSeconds + 0.05);
  EXPECT_FALSE(ZoneOn());
  Frames(3);
  EXPECT_EQ(door->GetComponent<anim::Animator>()->CurrentState(), "Open");
  GameSeconds(4.8);
  EXPECT_EQ(CompleteShown(), 0);
  GameSeconds(0.4);
  EXPECT_EQ(CompleteShown(), 1);
  Walk(kDoorAway);
  Walk(kZone);
  GameSeconds(8);
  EXPECT_EQ(CompleteShown(), 1);
}

TEST_F(DoorTest, LeavingHalfWayRefillsTheBarAndComingBackStartsAgain) {
  Start();
  KillAll();
  Frames();
  Walk(kZone);
  GameSeconds(1.5);
  const float drained = Fill();
  EXPECT_LT(drained, 0.7f);
  EXPECT_GT(drained, 0.3f);
  Walk(kDoorAway);
  EXPECT_EQ(Fill(), 1);
  EXPECT_TRUE(Door().isPlayerExit);
  EXPECT_FALSE(doorUi->ActiveSelf());
  GameSeconds(1);
  EXPECT_EQ(Fill(), 1);  // nothing goes on draining once the player is out
  Walk(kZone);
  GameSeconds(1.5);
  EXPECT_NEAR(Fill(), drained, 0.1f);
  EXPECT_FALSE(Door().progressionDone);
}

TEST_F(DoorTest, APlayerKilledWhileTheDoorOpensIsNotShownTheCompleteScreen) {
  Start();
  KillAll();
  Frames();
  Walk(kZone);
  EXPECT_TRUE(FramesUntil([&] { return Door().progressionDone; }, 1000));
  player->GetComponent<fps::PlayerDamageHandler>()->Damage(100000);
  GameSeconds(6);
  EXPECT_EQ(CompleteShown(), 0);
}

}  // namespace
}  // namespace trifront::testing
