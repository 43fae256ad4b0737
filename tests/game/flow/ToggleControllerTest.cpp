/*
 * Builds a menu with a sound switch and an auto-fire switch, then checks what they draw, mute and
 * store. A test writes its preferences first, calls Load to build the scene and then OpenSettings,
 * because the panel is built closed and shows its state on opening. Slides start with Switching
 * and advance with Frames at 60 frames a second. ExpectDrawn describes a switch at rest, so it
 * belongs before a slide or after its end, not in the middle.
 */
#include "game/flow/MMSoundHandler.h"
#include "game/flow/MenuFixture.h"
#include "game/flow/ToggleController.h"
#include "game/profile/ProfileKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// A settings panel with a sound switch and an auto-fire switch, each a 200-unit frame with
// an 80-unit knob, in a menu with its sound handler and one more audio source.
class ToggleControllerTest : public MenuTest {
 protected:
  static constexpr Color kOn{0, 1, 0, 1};
  static constexpr Color kOff{0.5f, 0.5f, 0.5f, 1};
  // The parts a test looks at after BuildSwitch has wired them to the controller. The background
  // is the Image on the frame itself, not on a child.
  struct Switch {
    Handle<ToggleController> controller;
    Handle<ui::Image> background;
    Handle<ui::RectTransform> knob;
    Handle<ui::Image> onIcon, offIcon;
  };
  ObjectHandle settings, music;
  Switch sound, autoFire;

  // The panel is made inactive before the switches are added to it, so isSound and isAutoFire, set
  // after BuildSwitch returns, are in place by the time the panel first opens.
  void Load() {
    LoadMenu([this](trifront::Scene& s, SceneObject& canvas, const Refs&) {
      SceneObject& handler = s.CreateObject("Sound");
      handler.AddComponent<AudioSource>();
      handler.AddComponent<MMSoundHandler>();
      music = &s.CreateObject("Music");
      music->AddComponent<AudioSource>();
      settings = &s.CreateObject("Settings", &canvas);
      settings->SetActive(false);
      sound = BuildSwitch(s, *settings.Get(), "SoundSwitch");
      sound.controller->isSound = true;
      autoFire = BuildSwitch(s, *settings.Get(), "AutoFireSwitch");
      autoFire.controller->isAutoFire = true;
    });
  }

  // Wires one switch so that its resting places can be worked out by hand: half the frame less
  // half the knob less the offset, 100 - 40 - 4 = 56 to either side of the middle.
  static Switch BuildSwitch(trifront::Scene& s, SceneObject& parent, const std::string& name) {
    Switch w;
    SceneObject& frame = s.CreateObject(name, &parent);
    auto& rect = frame.AddComponent<ui::RectTransform>();
    rect.sizeDelta = {200, 80};
    w.background = &frame.AddComponent<ui::Image>();
    SceneObject& knob = s.CreateObject("Knob", &frame);
    w.knob = &knob.AddComponent<ui::RectTransform>();
    w.knob->sizeDelta = {80, 80};
    knob.AddComponent<ui::Image>();
    w.onIcon = &s.CreateObject("On", &frame).AddComponent<ui::Image>();
    w.offIcon = &s.CreateObject("Off", &frame).AddComponent<ui::Image>();
    auto& c = frame.AddComponent<ToggleController>();
    c.toggle = &rect;
    c.handle = &knob;
    c.toggleBgImage = w.background;
    // The controller takes the icons as objects while the tests keep the Image components, whose
    // alpha ExpectDrawn reads.
    c.onIcon = ObjectHandle(&w.onIcon->Object());
    c.offIcon = ObjectHandle(&w.offIcon->Object());
    c.onColorBg = kOn;
    c.offColorBg = kOff;
    c.handleOffset = 4;
    c.speed = 5;  // a fifth of a second per slide
    w.controller = &c;
    return w;
  }

  void OpenSettings() { Show(settings, true); }
  // Asks whether all sources agree with the argument, so AllMuted(false) means that none is muted,
  // which is stronger than !AllMuted(true).
  bool AllMuted(bool muted) const {
    for (AudioSource* a : engine.FindObjectsOfType<AudioSource>(true)) {
      if (a->mute != muted) return false;
    }
    return true;
  }
  // The knob has to be exactly at 56 or -56 and the icon alphas at exactly 1 and 0, so a slide
  // still under way fails here even when isOn is already right.
  static void ExpectDrawn(const Switch& w, bool on, const char* what) {
    EXPECT_EQ(w.controller->isOn, on) << what;
    EXPECT_FLOAT_EQ(w.knob->anchoredPosition.x, on ? 56 : -56) << what;
    EXPECT_EQ(w.background->color, on ? kOn : kOff) << what;
    EXPECT_FLOAT_EQ(w.onIcon->color.a, on ? 1 : 0) << what;
    EXPECT_FLOAT_EQ(w.offIcon->color.a, on ? 0 : 1) << what;
  }
};

TEST_F(ToggleControllerTest, TheKnobTravelComesFromTheFrameAndKnobWidths) {
  Load();
  OpenSettings();
  EXPECT_FLOAT_EQ(sound.controller->handleSize, 80);
  EXPECT_FLOAT_EQ(sound.controller->onPosX, 56);  // 100 - 40 - 4
  EXPECT_FLOAT_EQ(sound.controller->offPosX, -56);
}

// The preferences must be written before Load. The initialize key goes with the stored 0: tests
// that leave both out find the sound on and a 1 stored.
TEST_F(ToggleControllerTest, OpeningDrawsTheStoredStatesWithoutAnimation) {
  prefs.SetInt(keys::kSoundInitialize, 1);
  prefs.SetInt(keys::kIsSound, 0);
  prefs.SetInt(keys::kIsAutoFire, 1);
  prefs.SetInt(keys::kSensivity, 2);
  Load();
  OpenSettings();
  // No Frames call stands between opening and these checks, so a knob that slid into place would
  // not have arrived yet.
  ExpectDrawn(sound, false, "sound");
  ExpectDrawn(autoFire, true, "auto fire");
  EXPECT_TRUE(AllMuted(true));
  EXPECT_EQ(r.sensitivity[2]->color, kSelected);
  EXPECT_EQ(r.sensitivity[0]->color, kUnselected);
}

// 5 is neither the stored on (1) nor the stored off (0). The picture falls back to off, yet no
// source is muted, so the drawing alone does not tell whether sound plays.
TEST_F(ToggleControllerTest, AnUnknownSoundValueShowsOffAndLeavesTheSoundAlone) {
  prefs.SetInt(keys::kSoundInitialize, 1);
  prefs.SetInt(keys::kIsSound, 5);
  Load();
  OpenSettings();
  ExpectDrawn(sound, false, "sound 5");
  EXPECT_TRUE(AllMuted(false));
}

TEST_F(ToggleControllerTest, TurningSoundOffSlidesThenMutesAndStores) {
  Load();
  OpenSettings();
  ExpectDrawn(sound, true, "start");
  // Speed 5 covers 5/60 of the way in a frame, so a slide takes 12 frames. Six frames are half of
  // it, and the seven that follow make 13, one more than needed, which leaves room for rounding.
  sound.controller->Switching();
  Frames(6);  // half-way
  EXPECT_TRUE(sound.controller->switching);
  EXPECT_TRUE(sound.controller->isOn);
  EXPECT_GT(sound.knob->anchoredPosition.x, -56);
  EXPECT_LT(sound.knob->anchoredPosition.x, 56);
  EXPECT_TRUE(AllMuted(false)) << "nothing changes before the slide ends";
  EXPECT_EQ(prefs.GetInt(keys::kIsSound), 1);
  Frames(7);
  EXPECT_FALSE(sound.controller->switching);
  ExpectDrawn(sound, false, "after the slide");
  EXPECT_TRUE(AllMuted(true));
  EXPECT_EQ(prefs.GetInt(keys::kIsSound), 0);

  // This slide can start only because the first has ended; a tap during a slide would be dropped.
  sound.controller->Switching();
  Frames(13);
  ExpectDrawn(sound, true, "back on");
  EXPECT_TRUE(AllMuted(false));
  EXPECT_EQ(prefs.GetInt(keys::kIsSound), 1);
}

TEST_F(ToggleControllerTest, ATapDuringASlideIsIgnored) {
  Load();
  OpenSettings();
  autoFire.controller->Switching();
  Frames(6);
  // Comes at frame 6 of 12. Had it restarted the slide, the seven frames left would not finish it;
  // had it counted as a second flip, the switch would end off.
  autoFire.controller->Switching();
  Frames(7);
  ExpectDrawn(autoFire, true, "one flip");
  EXPECT_EQ(prefs.GetInt(keys::kIsAutoFire), 1);
}

TEST_F(ToggleControllerTest, TwoSwitchesSlidingAtOnceEachTakeTheirOwnTime) {
  Load();
  OpenSettings();
  sound.controller->Switching();
  autoFire.controller->Switching();
  Frames(6);
  // If both switches advanced one shared progress value, it would gain 12 steps in these six
  // frames and both slides would already be over.
  EXPECT_TRUE(sound.controller->switching);
  EXPECT_TRUE(autoFire.controller->switching);
  Frames(7);
  ExpectDrawn(sound, false, "sound");
  ExpectDrawn(autoFire, true, "auto fire");
  EXPECT_EQ(prefs.GetInt(keys::kIsSound), 0);
  EXPECT_EQ(prefs.GetInt(keys::kIsAutoFire), 1);
}

TEST_F(ToggleControllerTest, ClosingThePanelDuringASlideKeepsTheChange) {
  Load();
  OpenSettings();
  sound.controller->Switching();
  autoFire.controller->Switching();
  // Three of the 12 frames have run, so the slides are a quarter done when the panel closes.
  Frames(3);
  Show(settings, false);
  // Checked before the panel opens again, so the storing and muting must come from the closing
  // itself.
  EXPECT_EQ(prefs.GetInt(keys::kIsSound), 0);
  EXPECT_EQ(prefs.GetInt(keys::kIsAutoFire), 1);
  EXPECT_TRUE(AllMuted(true));
  OpenSettings();
  ExpectDrawn(sound, false, "sound reopened");
  ExpectDrawn(autoFire, true, "auto fire reopened");
}

}  // namespace
}  // namespace trifront::testing
