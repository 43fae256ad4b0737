// The screen crosshair's aim ray over a player rig: red on the enemies' layer and green on
// anything else, auto fire started and stopped by it only in auto-fire mode and never against
// a held fire button, nothing changed by a ray into the sky; and the crosshair per weapon.

#include "game/profile/ProfileKeys.h"
#include "game/weapons/TPSCrossHairHandler.h"
#include "game/weapons/ArmsFixture.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"

#include <optional>

namespace trifront::testing {
namespace {

// A crosshair is set over a player rig that aims along z, with a soldier box at 10 and a wall box
// at 12 behind it. Taking the soldier away therefore leaves the wall to hit, and taking both away
// leaves nothing. Start stores the auto-fire state and runs the rig, and Place moves a box and
// runs frames so that the aim is judged again. The tint is read back from the two images, and
// firing from the input and the player's Attack activity.
class TPSCrossHairHandlerTest : public ArmsTest {
 protected:
  TPSCrossHairHandler* crosshair = nullptr;
  std::vector<SceneObject*> looks;
  ui::Image* ring = nullptr;
  ui::Image* dot = nullptr;
  SceneObject* enemy = nullptr;
  SceneObject* wall = nullptr;

  TPSCrossHairHandlerTest() {
    enemy = &Box("Soldier", {0, 1.66f, 10}, {0.6f, 1.8f, 0.4f}, TPSCrossHairHandler::kEnemyLayer).Object();
    wall = &Box("Wall", {0, 1.66f, 12}, {4, 4, 0.5f}).Object();
    SceneObject& hud = Make("Crosshair", hudRoot);
    for (int i = 0; i < 3; ++i) {
      SceneObject& look = Make("Look" + std::to_string(i), &hud);
      // The looks start hidden, so one found active later was shown by the crosshair. Each has a
      // child because idleCrossHair is expected to be the look's first child.
      look.SetActive(false);
      Make("Idle", &look).AddComponent<ui::Image>();
      looks.push_back(&look);
    }
    ring = &Make("Ring", &hud).AddComponent<ui::Image>();
    dot = &Make("Dot", &hud).AddComponent<ui::Image>();
    // An opacity other than 1, so that a tint which overwrote it would be noticed.
    ring->color.a = 0.8f;
    crosshair = &hud.AddComponent<TPSCrossHairHandler>();
    crosshair->crossHairs = {looks[0], looks[1], looks[2]};
    crosshair->newCrossHair = {ring, dot};
    crosshair->range = 100;
  }
  void Start(std::optional<int> autoFireState) {
    // An empty optional leaves the key missing, which is a different case from a stored 0.
    if (autoFireState) prefs.SetInt(keys::kZarvoAutoFireBtnState, *autoFireState);
    StartRig();
    Run(0.5);
  }
  // Moves a box out of the aim, or back into it.
  void Place(SceneObject& box, bool inAim, float z) {
    box.GetTransform().SetPosition({inAim ? 0.0f : 30.0f, 1.66f, z});
    // A ray tests the positions physics holds, so the move must be passed on before the next
    // frames cast it.
    physics.SyncTransforms();
    Frames(2);
  }
  bool Red() const { return ring->color.r == 1 && ring->color.g == 0 && dot->color.r == 1; }
  bool Green() const { return ring->color.r == 0 && ring->color.g == 1 && dot->color.g == 1; }
};

TEST_F(TPSCrossHairHandlerTest, AnEnemyTurnsItRedAndStartsAutoFireUntilTheAimLeavesIt) {
  Start(1);
  EXPECT_TRUE(Red());
  EXPECT_FLOAT_EQ(ring->color.a, 0.8f) << "the tint keeps each image's opacity";
  EXPECT_TRUE(input->IsAutoFiring());
  Frames(2);
  EXPECT_TRUE(hub->Attack.Active());
  EXPECT_GT(rifle->ShotsFired(), 0);
  Place(*enemy, false, 10);
  EXPECT_TRUE(Green()) << "the wall behind";
  EXPECT_FALSE(input->IsAutoFiring());
  EXPECT_FALSE(hub->Attack.Active());
}

TEST_F(TPSCrossHairHandlerTest, OnlyAutoFireModeFiresByItself) {
  struct Case {
    std::optional<int> stored;
    bool fires;
  };
  // Only a stored 1 fires; a missing key, 0 and 2 do not.
  const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}};
  Start(std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    if (c.stored) prefs.SetInt(keys::kZarvoAutoFireBtnState, *c.stored);
    // Firing started by the case with 1 would otherwise carry over into the case with 2. The
    // frames that follow let the crosshair decide again from the value just stored.
    input->StopFiring();
    Frames(2);
    EXPECT_TRUE(Red());
    EXPECT_EQ(input->IsAutoFiring(), c.fires);
    EXPECT_EQ(hub->Attack.Active(), c.fires);
  }
}

TEST_F(TPSCrossHairHandlerTest, AHeldFireButtonKeepsFiringAwayFromEnemies) {
  Start(1);
  ASSERT_TRUE(input->IsAutoFiring());
  // The aim moves onto the wall while the button is held (the input reads the button each frame).
  enemy->GetTransform().SetPosition({30, 1.66f, 10});
  physics.SyncTransforms();
  input->fireBtnUsed = true;
  // Called directly because a whole frame would let the input read the real button and overwrite
  // fireBtnUsed.
  crosshair->OnUpdate();
  EXPECT_TRUE(Green());
  EXPECT_TRUE(input->IsAutoFiring());
}

TEST_F(TPSCrossHairHandlerTest, TheSkyChangesNeitherTintNorFiring) {
  Start(1);
  // The wall has to go first. If the soldier left while the wall still stood, the ray would hit
  // the wall, turn the crosshair green and stop the firing before the sky was reached.
  Place(*wall, false, 12);
  ASSERT_TRUE(Red());
  Place(*enemy, false, 10);
  EXPECT_TRUE(Red()) << "nothing hit: the tint stays";
  EXPECT_TRUE(input->IsAutoFiring()) << "nothing hit: the weapon keeps firing";
  Place(*wall, true, 12);
  EXPECT_TRUE(Green());
  EXPECT_FALSE(input->IsAutoFiring());
}

TEST_F(TPSCrossHairHandlerTest, EachWeaponNumberShowsItsCrosshairAndLeavesTheOthers) {
  Start(0);
  EXPECT_TRUE(looks[0]->ActiveSelf());
  EXPECT_EQ(crosshair->idleCrossHair.Get(), looks[0]->Child(0));
  crosshair->ChangeWeaponByID(2);
  EXPECT_TRUE(looks[2]->ActiveSelf());
  EXPECT_TRUE(looks[0]->ActiveSelf()) << "the others are left as they are";
  EXPECT_FALSE(looks[1]->ActiveSelf());
  EXPECT_EQ(crosshair->idleCrossHairImage.Get(), looks[2]->Child(0)->GetComponent<ui::Image>());
  LogCapture log;
  crosshair->ChangeWeaponByID(3);
  crosshair->ChangeWeaponByID(-1);
  // With three looks the valid numbers are 0 to 2, so 3 and -1 are each reported once and the look
  // of weapon 2 stays current.
  EXPECT_EQ(log.ErrorCount(), 2u);
  EXPECT_EQ(crosshair->idleCrossHair.Get(), looks[2]->Child(0));
}

TEST_F(TPSCrossHairHandlerTest, ItMakesWayForTheSightsWhileZoomedInAndStillTints) {
  Start(0);
  ASSERT_TRUE(hub->Zoom.TryStart());
  Frames(2);
  EXPECT_FALSE(ring->Enabled());
  EXPECT_FALSE(dot->Enabled());
  // The soldier leaves while the images are disabled, so the change to green must have been made
  // while they were hidden.
  Place(*enemy, false, 10);
  EXPECT_TRUE(Green()) << "the ray goes on while hidden";
  ASSERT_TRUE(hub->Zoom.TryStop());
  Frames(2);
  EXPECT_TRUE(ring->Enabled());
  EXPECT_TRUE(dot->Enabled());
}

}  // namespace
}  // namespace trifront::testing
