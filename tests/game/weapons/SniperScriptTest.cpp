// The scope zoom over a player rig: the slider's value held between 9 degrees and the
// normal field of view while a scope is up, written back to the slider, kept between zooms;
// nothing reaches the camera without a scope, and other weapons keep their own zoom.

#include "game/weapons/SniperScript.h"
#include "game/weapons/ArmsFixture.h"
#include "platform/ui/Slider.h"

namespace trifront::testing {
namespace {

class SniperScriptTest : public ArmsTest {
 protected:
  SniperScript* scope = nullptr;
  ui::Slider* slider = nullptr;

  SniperScriptTest() {
    SceneObject& hud = Make("ZoomSlider", hudRoot);
    scope = &hud.AddComponent<SniperScript>();
    slider = &Make("Slider", &hud).AddComponent<ui::Slider>();
    slider->minValue = 0;  // wider than the scope's limits, so the clamp shown is the scope's
    slider->maxValue = 100;
    scope->zoomAdjuster = slider;
    StartRig();
    Run(0.5);
  }
  void ScopeUp() {
    weapons->SelectWeaponByName("8AssaultSniper");
    Run(0.5);
    ASSERT_TRUE(hub->Zoom.TryStart());
    Frames(2);
  }
  void Slide(float value) {
    slider->SetValue(value);
    scope->ScopeZoomAdjuster();
    Frames(2);
  }
};

TEST_F(SniperScriptTest, EnteringTheScopeShowsFifteenDegreesAndTheSlider) {
  EXPECT_FLOAT_EQ(scope->maxFOV, 60);
  EXPECT_FALSE(slider->Object().ActiveSelf()) << "no scope up";
  ScopeUp();
  EXPECT_FLOAT_EQ(eyes->renderingFieldOfView, 15);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 15);
  EXPECT_FLOAT_EQ(slider->value, 15);
  EXPECT_TRUE(slider->Object().ActiveSelf());
}

TEST_F(SniperScriptTest, TheSliderIsHeldWithinTheScopesLimitsAndShowsTheClampedValue) {
  ScopeUp();
  struct Case {
    float slid, shown;
  };
  const Case cases[] = {{5, 9}, {9, 9}, {30, 30}, {60, 60}, {80, 60}, {0, 9}};
  for (const Case& c : cases) {
    Slide(c.slid);
    EXPECT_FLOAT_EQ(scope->tempFOV, c.shown) << "slid to " << c.slid;
    EXPECT_FLOAT_EQ(eyes->renderingFieldOfView, c.shown) << "slid to " << c.slid;
    EXPECT_FLOAT_EQ(camera->fieldOfView, c.shown) << "slid to " << c.slid;
    EXPECT_FLOAT_EQ(slider->value, c.shown) << "slid to " << c.slid;
  }
}

TEST_F(SniperScriptTest, WithoutTheScopeTheSliderMovesTheWantedValueButNotTheCamera) {
  weapons->SelectWeaponByName("8AssaultSniper");
  Run(0.5);
  Slide(30);
  EXPECT_FLOAT_EQ(scope->tempFOV, 30);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
  ScopeUp();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30) << "the wanted value is kept for the next zoom";
  hub->Zoom.TryStop();
  Run(1.5);
  EXPECT_NEAR(camera->fieldOfView, 60, 0.1) << "out of the scope the view eases back";
  ScopeUp();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
}

TEST_F(SniperScriptTest, ARiflesZoomKeepsItsOwnSights) {
  ASSERT_EQ(weapons->Current(), rifle);
  ASSERT_TRUE(hub->Zoom.TryStart());
  Run(1.5);
  EXPECT_NEAR(camera->fieldOfView, 42, 0.1);
  EXPECT_FALSE(slider->Object().ActiveSelf());
}

}  // namespace
}  // namespace trifront::testing
