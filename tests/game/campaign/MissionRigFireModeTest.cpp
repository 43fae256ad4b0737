// The fire mode on the content's mission rig: the HUD's choice, the manager's mode with its
// fire button, and the screen crosshair's firing by itself over an enemy agree from the first
// frame of a mission, whatever choice was kept, and after each tap on the choice.

#include "game/campaign/MissionRigScene.h"
#include "game/flow/LevelManagerScript.h"
#include "game/profile/ProfileKeys.h"
#include "game/weapons/TPSCrossHairHandler.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerInput.h"

#include <optional>

namespace trifront::testing {
namespace {

constexpr char kTap[] = "HUD/Mission/FireMode/Tap";
constexpr char kAuto[] = "HUD/Mission/FireMode/Auto";

class MissionRigFireModeTest : public MissionRigScene {
 protected:
  ObjectHandle soldier;

  void Extend(trifront::Scene& s, SceneObject&) override {
    SceneObject& o = s.CreateObject("Soldier");
    o.SetLayer(TPSCrossHairHandler::kEnemyLayer);
    o.AddComponent<BoxCollider>().size = {4, 4, 0.5f};
    soldier = &o;
  }

  // The soldier stands in the aim, a few metres before the player's eyes.
  void SoldierInAim() {
    const auto* eyes = engine.FindObjectOfType<fps::PlayerCamera>();
    ASSERT_NE(eyes, nullptr);
    const Transform& view = eyes->Object().GetTransform();
    soldier->GetTransform().SetPosition(view.Position() + view.Forward() * 6.0f);
    engine.GetSystem<PhysicsSystem>()->SyncTransforms();
    Frames(2);
  }

  // Every side of the fire mode says `autoFire`; `why` names the moment.
  void ExpectMode(bool autoFire, const std::string& why) {
    SCOPED_TRACE(why);
    EXPECT_EQ(Shown("HUD/Mission/FireMode/AutoChosen"), autoFire);
    EXPECT_EQ(Shown("HUD/Mission/FireMode/TapChosen"), !autoFire);
    const LevelManagerScript& manager = *LevelManagerScript::instance.Get();
    EXPECT_EQ(manager.modeType, autoFire ? 1 : 0);
    EXPECT_EQ(manager.isAutoFiring, autoFire);
    EXPECT_EQ(manager.isAutoFireOff, autoFire) << "the fire-mode button flips from here";
    EXPECT_EQ(Shown("HUD/Controls/Fire"), !autoFire) << "the fire button is for tap fire";
    EXPECT_EQ(prefs.GetInt(keys::kZarvoAutoFireBtnState), autoFire ? 1 : 0);
    const fps::PlayerInput* input = fps::PlayerInput::Instance.Get();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->IsAutoFiring(), autoFire) << "the crosshair over the soldier";
  }
};

TEST_F(MissionRigFireModeTest, HudManagerAndCrosshairStartOnTheKeptChoice) {
  struct Case {
    const char* profile;
    std::optional<int> kept;
    bool autoFire;
  };
  // The fresh profile first: nothing has been kept yet.
  const Case cases[] = {{"fresh profile", std::nullopt, true}, {"tap fire kept", 0, false}, {"auto fire kept", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    if (c.kept) prefs.SetInt(keys::kAutoFireBtnState, *c.kept);
    Start();
    SoldierInAim();
    ExpectMode(c.autoFire, "mission start");
    if (c.kept) {
      EXPECT_EQ(prefs.GetInt(keys::kAutoFireBtnState), *c.kept) << "the kept choice stays";
    }
  }
}

TEST_F(MissionRigFireModeTest, EachTapOnTheChoiceMovesAllSidesAndIsKeptForTheNextMission) {
  Start();
  SoldierInAim();
  ExpectMode(true, "first mission");
  Tap(kTap);
  Frames(2);
  ExpectMode(false, "tap fire chosen");
  EXPECT_EQ(prefs.GetInt(keys::kAutoFireBtnState), 0);
  Start();  // the next mission
  SoldierInAim();
  ExpectMode(false, "the next mission");
  Tap(kAuto);
  Frames(2);
  ExpectMode(true, "auto fire chosen");
  EXPECT_EQ(prefs.GetInt(keys::kAutoFireBtnState), 1);
  LevelManagerScript::instance->BtnModeChanger();
  Frames(2);
  ExpectMode(false, "the fire-mode button");
}

}  // namespace
}  // namespace trifront::testing
