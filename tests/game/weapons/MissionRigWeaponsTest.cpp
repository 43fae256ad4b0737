// The weapons' pieces as the content's mission rig wires them, driven by taps on the HUD: the
// weapon button and panel, the grenade button over the stored stock, the weapon pick-up a
// soldier's death leaves, the cash counter and the scope's zoom slider.

#include "game/campaign/MissionRigScene.h"
#include "game/flow/LevelManagerScript.h"
#include "game/profile/ProfileKeys.h"
#include "game/weapons/GranadeController.h"
#include "game/weapons/InGameWeaponPickupScript.h"
#include "game/weapons/MissionCashCounter.h"
#include "game/weapons/SniperScript.h"
#include "game/weapons/SwtichingWeaponsScript.h"
#include "game/weapons/ToGetActiveWeaponStatus.h"
#include "game/weapons/WeaponIcons.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace trifront::testing {
namespace {

// Paths from the root of the rig's scene. They must match the content's object names, or the
// lookups and taps find nothing.
constexpr char kPanel[] = "Screens/WeaponPanel";
constexpr char kGrenade[] = "HUD/Controls/GrenadeButton/Button";

class MissionRigWeaponsTest : public MissionRigScene {
 protected:
  fps::WeaponHandler& Weapons() { return *At("Player")->GetComponentInChildren<fps::WeaponHandler>(true); }
  // Gives a name only when the weapon is fully drawn and no switch is running, and "" otherwise.
  // Waiting for a name therefore also waits for the change of weapons to finish.
  std::string InHand() {
    const fps::Weapon* w = Weapons().Current();
    return w && w->IsDrawn() && !Weapons().IsSwitching() ? w->Object().Name() : "";
  }
  std::string GrenadesLeft() { return At("HUD/Controls/GrenadeButton/Left")->GetComponent<ui::Text>()->text; }
};

TEST_F(MissionRigWeaponsTest, TheWeaponButtonOpensThePanelWhoseTilesChooseOnlyCarriedWeapons) {
  // The profile is filled before Start, so the mission opens with weapon 5 among the carried ones
  // while weapon 3 stays locked.
  prefs.SetInt(keys::kIsSniper, 1);
  Start();
  ASSERT_TRUE(RealSecondsUntil([&] { return InHand() == "2Pistol"; }, 3)) << "the first mission's weapon";
  Tap("HUD/Controls/WeaponButton");
  ASSERT_TRUE(Shown(kPanel));
  // The open panel stops game time. Each way of closing it has to bring the scale back to 1, which
  // is why the scale is checked after the tile and after Back.
  EXPECT_EQ(Scale(), 0.0f);

  Tap(std::string(kPanel) + "/Tiles/Weapon3");  // not carried: its tile is locked
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_EQ(Scale(), 0.0f);

  Tap(std::string(kPanel) + "/Tiles/Weapon5");
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(RealSecondsUntil([&] { return InHand() == "8AssaultSniper"; }, 3));
  // The tile and the icon go by the weapon's number, 5, while the object in the rig is called
  // "8AssaultSniper". The digit in an object's name is not that number.
  EXPECT_EQ(At("HUD/Controls/WeaponButton/Icon")->GetComponent<ui::Image>()->sprite.name, WeaponIcons::Name(5));
  ASSERT_TRUE(ToGetActiveWeaponStatus::instance);
  EXPECT_EQ(ToGetActiveWeaponStatus::instance->currentWeapon, "8AssaultSniper") << "the publisher follows";

  Tap("HUD/Controls/WeaponButton");
  Back();
  EXPECT_FALSE(Shown(kPanel)) << "Back closes the panel first";
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(Shown("Screens/PauseScreen"));
  // A switch started by mistake would need time to show, so the weapon in hand is read a second
  // later.
  Seconds(1);
  EXPECT_EQ(InHand(), "8AssaultSniper") << "closing chooses nothing";
}

TEST_F(MissionRigWeaponsTest, TheGrenadeButtonIgnoresTapsWhileItCoolsDownAndOnceTheStockIsEmpty) {
  prefs.SetInt(keys::kGrenadeCounter, 2);
  Start();
  Seconds(1);
  EXPECT_EQ(GrenadesLeft(), "2-Left");
  Tap(kGrenade);
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 1);
  EXPECT_EQ(GrenadesLeft(), "1-Left");

  // 5 s is well inside the cooldown of 10.5 s; the 6 s that follow bring the total to 11 s and
  // free the button.
  GameSeconds(5);
  Tap(kGrenade);  // cooling down
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 1);

  GameSeconds(6);  // the cooldown is over 10.5 s after the throw
  Tap(kGrenade);
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 0);
  EXPECT_EQ(GrenadesLeft(), "0-Left");

  // 12 s outlasts the second cooldown, so this tap can only be refused for the empty stock.
  GameSeconds(12);
  Tap(kGrenade);  // nothing left
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 0);
  // Five taps were made in all but two threw: a refused tap must not count as a throw.
  EXPECT_EQ(prefs.GetInt(keys::kThrownGrenades), 2);
}

TEST_F(MissionRigWeaponsTest, AMissionStartedWithoutGrenadesThrowsNone) {
  prefs.SetInt(keys::kGrenadeCounter, 0);
  Start();
  Seconds(1);
  EXPECT_EQ(GrenadesLeft(), "0-Left");
  // No throw came before this tap, so no cooldown can be what stops it. The stock must also stay
  // at 0 and not go negative.
  Tap(kGrenade);
  EXPECT_EQ(prefs.GetInt(keys::kThrownGrenades), 0);
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), 0);
}

TEST_F(MissionRigWeaponsTest, TheThirtiethThrowOfTheProfileEarnsTheAchievementOnce) {
  prefs.SetInt(keys::kGrenadeCounter, 3);
  // One short of the thirty, so the first throw here reaches the mark exactly and the second goes
  // past it with 31.
  prefs.SetInt(keys::kThrownGrenades, 29);
  Start();
  Seconds(1);
  Tap(kGrenade);
  EXPECT_EQ(prefs.GetInt(keys::kThrownGrenades), 30);
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeGod), 1);
  // Past the 10.5 s cooldown, so that the second tap really throws.
  GameSeconds(11);
  prefs.SetInt(keys::kGrenadeGod, 0);  // were it awarded again, the flag would come back
  Tap(kGrenade);
  EXPECT_EQ(prefs.GetInt(keys::kThrownGrenades), 31);
  EXPECT_EQ(prefs.GetInt(keys::kGrenadeGod), 0);
}

TEST_F(MissionRigWeaponsTest, ASoldiersDeathLeavesOnePickUpThatThePlayerTakesByWalkingIntoIt) {
  Start();
  ASSERT_TRUE(RealSecondsUntil([&] { return InHand() == "2Pistol"; }, 3));
  const int storedBefore = prefs.GetInt(keys::kEW);
  const Vec3 playerAt = At("Player")->GetTransform().Position();
  trifront::Scene& scene = *engine.ActiveScene();
  SceneObject& fallen = scene.CreateObject("Fallen");
  // Both places are away from the player, so the pick-up is not taken the moment it appears. They
  // lie 10 apart (6 ahead, 8 to the side), so the position check below cannot confuse them.
  fallen.GetTransform().SetPosition(playerAt + Vec3(0, 0, 6));
  SceneObject& second = scene.CreateObject("Second");
  second.GetTransform().SetPosition(playerAt + Vec3(8, 0, 0));
  LevelManagerScript& manager = *LevelManagerScript::instance.Get();
  // The call stands in for a soldier's death and needs only the fallen object, whose position the
  // pick-up takes.
  manager.EnablingWeaponPickUp(&fallen);
  manager.EnablingWeaponPickUp(&second);  // one lies there already: it stays where it is
  ASSERT_TRUE(Shown("WeaponPickUp/PickUp"));
  EXPECT_LT(glm::distance(At("WeaponPickUp")->GetTransform().Position(), fallen.GetTransform().Position()), 1e-3f);
  const auto* pickup = At("WeaponPickUp/PickUp")->GetComponent<InGameWeaponPickupScript>();
  const int offered = pickup->weaponOrgGameID[static_cast<size_t>(pickup->weaponID)];
  Seconds(1);
  EXPECT_TRUE(Shown("WeaponPickUp/PickUp")) << "it waits for the player";

  // The player is put onto the pick-up and the contact is left to the running scene. This tests
  // the rig's colliders too, which a direct call to the script would pass over.
  At("Player")->GetComponent<fps::FirstPersonController>()->Teleport(fallen.GetTransform().Position());
  ASSERT_TRUE(RealSecondsUntil([&] { return !Shown("WeaponPickUp/PickUp"); }, 2)) << "the player takes it";
  // The offered number is turned into an object name through the switcher's own table, so the test
  // holds for whichever weapon was offered.
  const std::string expected = manager.Object().GetComponent<SwtichingWeaponsScript>()->weaponsID[static_cast<size_t>(offered)];
  EXPECT_TRUE(RealSecondsUntil([&] { return InHand() == expected; }, 3)) << expected;
  EXPECT_EQ(prefs.GetInt(keys::kEW), storedBefore) << "a picked-up weapon is not stored";
}

TEST_F(MissionRigWeaponsTest, TheCashCounterCountsEachKillsPayOntoTheStoredCashAndStoresNothing) {
  prefs.SetInt(keys::kCurrentCash, 500);
  Start();
  Seconds(0.5);
  const ui::Text& cash = *At("HUD/Status/CashCounter/Value")->GetComponent<ui::Text>();
  EXPECT_EQ(cash.text, "500");
  const int pay = At("HUD/Status/CashCounter")->GetComponent<MissionCashCounter>()->PayPerKill();
  // With a pay of 0 the text would match without the counter having counted at all.
  ASSERT_GT(pay, 0);
  Kill();
  // Time for one step of 10 each 0.08 s, with two steps to spare. A pay of 25 would get 0.08 * (2
  // + 2) = 0.32 s and end at 530, as the count moves in whole tens and rounds the pay up to 30.
  GameSeconds(0.08 * (pay / 10 + 2));
  EXPECT_EQ(cash.text, std::to_string(500 + (pay + 9) / 10 * 10));
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 500) << "the mission's end settles the cash";
}

TEST_F(MissionRigWeaponsTest, TheZoomSliderHoldsTheScopeWithinItsLimits) {
  prefs.SetInt(keys::kIsSniper, 1);
  // Stored before Start, this makes the mission open with the sniper in hand, so no switch is
  // needed before zooming.
  prefs.SetInt(keys::kEW, 5);
  Start();
  ASSERT_TRUE(RealSecondsUntil([&] { return InHand() == "8AssaultSniper"; }, 3));
  auto* hub = At("Player")->GetComponent<fps::PlayerEventHandler>();
  // The zoom is started through the player's event hub, as the slider only shows while the scope
  // is up.
  ASSERT_TRUE(hub && hub->Zoom.TryStart());
  Frames(2);
  SceneObject* sliderObject = At("HUD/Controls/ZoomSlider/Slider");
  ASSERT_TRUE(sliderObject && sliderObject->ActiveInHierarchy()) << "the slider shows while the scope is up";
  auto* slider = sliderObject->GetComponent<ui::Slider>();
  const auto* scope = At("HUD/Controls/ZoomSlider")->GetComponent<SniperScript>();
  const auto* eyes = At("Player")->GetComponentInChildren<fps::PlayerCamera>();
  struct Case {
    float slid, shown;
  };
  // One value below the range, one inside it and one above: 5 is raised to 9, 30 stays, and 80 is
  // brought down to the scope's own upper limit, read from the rig.
  const Case cases[] = {{5, 9}, {30, 30}, {80, scope->maxFOV}};
  for (const Case& c : cases) {
    slider->SetValue(c.slid);
    Frames(2);
    // The slider's own value is corrected as well as the camera's view, so the handle never rests
    // at a zoom that is not shown.
    EXPECT_FLOAT_EQ(slider->value, c.shown) << "slid to " << c.slid;
    EXPECT_FLOAT_EQ(eyes->renderingFieldOfView, c.shown) << "slid to " << c.slid;
  }
}

}  // namespace
}  // namespace trifront::testing
