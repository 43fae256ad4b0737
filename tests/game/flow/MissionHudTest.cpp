// The mission manager's HUD switches in a scene built in code: the fire-mode choice kept from
// one mission to the next, the fire-mode button, zoom, crouch and reload reaching the player's
// rig, the pause screen's sound switch and cash, pause, and the soldiers' animation switch.

#include "game/GameTest.h"
#include "game/campaign/MissionParts.h"
#include "game/audio/GamePlaySoundHandler.h"
#include "game/flow/LevelManagerScript.h"
#include "game/profile/ProfileKeys.h"
#include "platform/ai/SoldierAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// A mission scene holding just what the HUD switches touch. It is registered once but built anew
// by every Start, which reassigns the handles, so after a second Start they point into the new
// mission while the prefs carry over.
class MissionHudTest : public GameTest {
 protected:
  ObjectHandle tapChosen, autoChosen, fireButton, crosshair, checkMark, env, soldier;
  Handle<fps::PlayerEventHandler> hub;

  MissionHudTest() {
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    Scene("Mission", [this](trifront::Scene& s) {
      env = &s.CreateObject("Env");
      // Starts hidden so that a test can see the manager switch it on.
      env->SetActive(false);
      SceneObject& soundObject = s.CreateObject("Sound");
      // Keeps the source from starting by itself when the scene loads; the tests only look at its
      // mute flag.
      soundObject.AddComponent<AudioSource>().playOnAwake = false;
      soundObject.AddComponent<GamePlaySoundHandler>();
      // The tests read the activities here (attack, zoom, crouch, reload) to see that a HUD call
      // reached the player.
      hub = &s.CreateObject("Player").AddComponent<fps::PlayerEventHandler>();
      soldier = &s.CreateObject("Soldier");
      soldier->AddComponent<SoldierAnimation>();

      auto& l = AddLevelManager(s);
      l.Env = env;
      tapChosen = &s.CreateObject("TapChosen");
      autoChosen = &s.CreateObject("AutoChosen");
      // The index is the mode: 0 is tap fire, 1 is auto fire. Both objects start active, so the
      // hidden one shows that the manager made a choice.
      l.autofireModes = {tapChosen, autoChosen};
      fireButton = &s.CreateObject("Fire");
      l.btnFire = fireButton;
      crosshair = &s.CreateObject("Crosshair");
      l.crosshair = crosshair;
      checkMark = &s.CreateObject("CheckMark");
      checkMark->AddComponent<ui::Image>();
      l.toggleCheckMark = checkMark;
      l.pauseSoundToggle = &s.CreateObject("SoundToggle").AddComponent<ui::Toggle>();
      l.pauseCashTM = &s.CreateObject("Cash").AddComponent<ui::Text>();
      l.btnAutoFire = &s.CreateObject("FireMode").AddComponent<ui::Image>();
      // Same order as the modes, so mode 1 shows the auto sprite.
      l.onOffSprites = {{"tap"}, {"auto"}};
    });
  }

  // Stands for entering a mission. Prefs have to be set before it, and calling it again in the
  // same test plays the part of the next mission.
  void Start() {
    ASSERT_TRUE(engine.LoadSceneNow("Mission"));
    Frames();
  }
  LevelManagerScript& Manager() { return *LevelManagerScript::instance.Get(); }
  // The mark is switched through its image's enabled flag, not by hiding the object, so ActiveSelf
  // would not tell.
  bool CheckMarkOn() { return checkMark->GetComponent<ui::Image>()->Enabled(); }
};

TEST_F(MissionHudTest, TheFirstMissionShowsAutoFireAndStartsTheCountersAtZero) {
  // Leftovers of an earlier mission, non-zero so that the reset can be seen.
  prefs.SetFloat(keys::kBulletHit, 12);
  prefs.SetFloat(keys::kBulletFired, 30);
  Start();
  EXPECT_TRUE(autoChosen->ActiveSelf());
  EXPECT_FALSE(tapChosen->ActiveSelf());
  EXPECT_EQ(prefs.GetInt(keys::kZarvoAutoFireBtnState), 1);
  // Two keys are in play: one holds the mode in force, the other the player's kept choice. Falling
  // back to auto fire writes only the first, so a default never passes for a choice.
  EXPECT_FALSE(prefs.HasKey(keys::kAutoFireBtnState));
  EXPECT_EQ(prefs.GetFloat(keys::kBulletHit), 0.0f);
  EXPECT_EQ(prefs.GetFloat(keys::kBulletFired), 0.0f);
  EXPECT_TRUE(env->ActiveSelf());
}

TEST_F(MissionHudTest, AfterChoosingTapFireTheNextMissionStartsInTapFire) {
  Start();
  Manager().ToggleAutoFire(0);
  EXPECT_TRUE(tapChosen->ActiveSelf());
  EXPECT_FALSE(autoChosen->ActiveSelf());
  // Choosing through this call writes the kept key, which the next Start reads back and puts in
  // force.
  EXPECT_EQ(prefs.GetInt(keys::kAutoFireBtnState), 0);
  Start();  // the next mission
  EXPECT_TRUE(tapChosen->ActiveSelf());
  EXPECT_FALSE(autoChosen->ActiveSelf());
  EXPECT_EQ(prefs.GetInt(keys::kZarvoAutoFireBtnState), 0);
}

TEST_F(MissionHudTest, AStoredFireModeThatIsNotZeroOrOneIsReportedAndAutoFireShown) {
  // Two integers on either side of the valid range, then a string and a float that look like 0.
  // The type counts as well as the value, so neither of the last two may be taken for tap fire.
  const PrefsValue bad[] = {PrefsValue{int32_t{7}}, PrefsValue{int32_t{-1}}, PrefsValue{std::string("0")},
                            PrefsValue{0.0f}};
  for (const PrefsValue& value : bad) {
    prefs.Set(keys::kAutoFireBtnState, value);
    // A fresh capture for each value, made before Start, so an error from the previous round
    // cannot satisfy this one.
    LogCapture log;
    Start();
    EXPECT_TRUE(autoChosen->ActiveSelf());
    EXPECT_FALSE(tapChosen->ActiveSelf());
    EXPECT_EQ(prefs.GetInt(keys::kZarvoAutoFireBtnState), 1);
    EXPECT_TRUE(log.ContainsError(keys::kAutoFireBtnState));
    EXPECT_EQ(*prefs.Find(keys::kAutoFireBtnState), value);  // what is stored is left as it was
  }
}

TEST_F(MissionHudTest, AFireModeChoiceOutOfRangeDoesNothing) {
  Start();
  // 2 is the first number past the two modes; the look must stay and no choice may be stored.
  Manager().ToggleAutoFire(2);
  EXPECT_TRUE(autoChosen->ActiveSelf());
  EXPECT_FALSE(prefs.HasKey(keys::kAutoFireBtnState));
}

TEST_F(MissionHudTest, TheFireModeButtonFlipsBetweenTapAndAutoFireAndStopsFiring) {
  prefs.SetInt(keys::kAutoFireBtnState, 0);  // the mission starts in tap fire
  Start();
  // Attack must be under way first, or finding it inactive after the switch would say nothing.
  hub->Attack.TryStart();
  Manager().BtnModeChanger();
  EXPECT_EQ(Manager().modeType, 1);
  EXPECT_TRUE(Manager().isAutoFiring);
  // Both flags are true in auto fire and false in tap fire; despite its name, isAutoFireOff does
  // not mean the opposite of isAutoFiring.
  EXPECT_TRUE(Manager().isAutoFireOff);
  // Auto fire needs no button, so it is hidden and comes back with tap fire.
  EXPECT_FALSE(fireButton->ActiveSelf());
  EXPECT_EQ(Manager().btnAutoFire->sprite, SpriteRef{"auto"});
  EXPECT_FALSE(hub->Attack.Active());
  EXPECT_TRUE(autoChosen->ActiveSelf()) << "the choice's look follows";
  EXPECT_EQ(prefs.GetInt(keys::kZarvoAutoFireBtnState), 1) << "and so does the crosshair's auto fire";
  EXPECT_EQ(prefs.GetInt(keys::kAutoFireBtnState), 0) << "the kept choice is the choice's own";
  Manager().BtnModeChanger();
  EXPECT_EQ(Manager().modeType, 0);
  EXPECT_FALSE(Manager().isAutoFiring);
  EXPECT_FALSE(Manager().isAutoFireOff);
  EXPECT_TRUE(fireButton->ActiveSelf());
  EXPECT_EQ(Manager().btnAutoFire->sprite, SpriteRef{"tap"});
}

TEST_F(MissionHudTest, TheWeaponSwitchersFireModesAndLeavingTheScope) {
  Start();
  Manager().SwitchToAutoFire();
  EXPECT_EQ(Manager().modeType, 1);
  EXPECT_FALSE(fireButton->ActiveSelf());
  Manager().SwitchToTapFire();
  EXPECT_EQ(Manager().modeType, 0);
  EXPECT_TRUE(fireButton->ActiveSelf());
  // ISZoom flips the zoom, so one call from the start turns it on. OutFocus must then clear both
  // the manager's flag and the player's activity.
  Manager().ISZoom();
  ASSERT_TRUE(hub->Zoom.Active());
  Manager().OutFocus();
  EXPECT_FALSE(Manager().isZoom);
  EXPECT_FALSE(hub->Zoom.Active());
}

TEST_F(MissionHudTest, ZoomCrouchAndReloadReachThePlayer) {
  Start();
  Manager().ISZoom();
  EXPECT_TRUE(Manager().isZoom);
  EXPECT_TRUE(hub->Zoom.Active());
  // The crosshair gives way while zoomed and returns with the second call.
  EXPECT_FALSE(crosshair->ActiveSelf());
  Manager().ISZoom();
  EXPECT_FALSE(hub->Zoom.Active());
  EXPECT_TRUE(crosshair->ActiveSelf());
  Manager().IsCrouchPlayer();
  EXPECT_TRUE(hub->Crouch.Active());
  Manager().IsCrouchPlayer();
  EXPECT_FALSE(hub->Crouch.Active());
  Manager().IsWeaponReload();
  EXPECT_TRUE(Manager().isWeaponReload);
  EXPECT_TRUE(hub->Reload.Active());
}

TEST_F(MissionHudTest, PausingTwiceReturnsTheClock) {
  Start();
  // One call serves for both directions: it stops a running clock and starts a stopped one, with
  // isGamePause following.
  Manager().RevertTime();
  EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
  EXPECT_TRUE(Manager().isGamePause);
  Manager().RevertTime();
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  EXPECT_FALSE(Manager().isGamePause);
}

TEST_F(MissionHudTest, TheMissionStartsWithTheClockRunningAndTheCashOnThePauseScreen) {
  prefs.SetInt(keys::kCurrentCash, 4250);
  // A mission sets even a slowed clock back to 1, whereas the main menu leaves any scale but 0
  // alone.
  engine.GetTime().SetTimeScale(0.05f);  // left slow by the last mission's victory
  Start();
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  EXPECT_EQ(Manager().pauseCashTM->text, "4250");
}

TEST_F(MissionHudTest, ThePauseSoundSwitchFollowsTheStoredSettingAndMutesEverySource) {
  prefs.SetInt(keys::kIsSound, 0);
  Start();
  EXPECT_FALSE(Manager().pauseSoundToggle->isOn);
  EXPECT_FALSE(CheckMarkOn());
  // One call has three effects to keep in step: the check mark, the stored setting and the mute
  // flag.
  Manager().OnSoundToggle(true);
  EXPECT_TRUE(CheckMarkOn());
  EXPECT_EQ(prefs.GetInt(keys::kIsSound), 1);
  EXPECT_FALSE(Manager().source->mute);
  Manager().OnSoundToggle(false);
  EXPECT_EQ(prefs.GetInt(keys::kIsSound), 0);
  EXPECT_TRUE(Manager().source->mute);
  Start();  // the next mission reads the switch back
  EXPECT_FALSE(Manager().pauseSoundToggle->isOn);
}

TEST_F(MissionHudTest, TheSoldiersAnimationsRunTwoSecondsOfGameTimeAfterTheAsk) {
  Start();
  auto* animation = soldier->GetComponent<SoldierAnimation>();
  // False switches the animations off at once; switching them on again goes through the delayed
  // call below.
  Manager().StopEnemyAnimationScript(false);
  EXPECT_FALSE(animation->Enabled());
  Manager().StartEnemyAnim();
  // At sixty frames a second, 110 frames are about 1.83 seconds and the 125 reached below about
  // 2.08, so the two checks sit on either side of the two-second wait.
  Frames(110);
  EXPECT_FALSE(animation->Enabled());
  Frames(15);
  EXPECT_TRUE(animation->Enabled());
}

}  // namespace
}  // namespace trifront::testing
