// The floating health bar of a soldier.

#include "game/GameTest.h"
#include "game/weapons/HeathBarControler.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class HeathBarControlerTest : public GameTest {
 protected:
  Handle<SoldierHealth> health;
  Handle<HeathBarControler> control;
  Handle<ui::Image> bar;
  ObjectHandle canvas, player;

  // The health is set before the first frames run, because the controller takes its maximum from
  // the health it finds at start. Changing the health after Build therefore changes the share and
  // not the maximum.
  void Build(float startHealth) {
    player = &Make("Player");
    player->SetTag("Player");
    player->GetTransform().SetPosition({0, 0, 10});
    SceneObject& soldier = Make("Soldier");
    health = &soldier.AddComponent<SoldierHealth>();
    health->health = startHealth;
    canvas = &Make("HealthCanvas", &soldier);
    canvas->GetTransform().SetLocalPosition({0, 2, 0});
    bar = &Make("Bar", canvas.Get()).AddComponent<ui::Image>();
    auto& c = canvas->AddComponent<HeathBarControler>();  // below the soldier, not on it
    c.healthCanvas = canvas;
    c.healthBar = bar;
    control = &c;
    Frames();
  }
};

TEST_F(HeathBarControlerTest, TheBarFillsByTheHealthLeftAndFacesThePlayer) {
  Build(120);
  EXPECT_FLOAT_EQ(control->maxHealth, 120);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);
  health->health = 60;
  Frames();
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  // -30 of 120 would be a fill of -0.25; the bar has to stop at 0.
  health->health = -30;
  Frames();
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
  // The bar hangs 2 above a soldier at the origin, so the player lies slightly below its line of
  // sight. A bar that never turned would give a dot product of about 0.98, which is under the
  // 0.999 asked for.
  const Vec3 forward = bar->Object().GetTransform().Rotation() * Vec3(0, 0, 1);
  const Vec3 toPlayer = glm::normalize(Vec3(0, 0, 10) - bar->Object().GetTransform().Position());
  EXPECT_GT(glm::dot(forward, toPlayer), 0.999f);
}

TEST_F(HeathBarControlerTest, AHiddenBarIsNeitherFilledNorTurned) {
  Build(100);
  SceneObject& hiddenCanvas = Make("Hidden", &health->Object());
  auto& hiddenBar = Make("Bar", &hiddenCanvas).AddComponent<ui::Image>();
  // The controller's own canvas stays active and keeps it running, so only the state of the canvas
  // it points to can hold the bar back.
  control->healthCanvas = &hiddenCanvas;
  control->healthBar = &hiddenBar;
  hiddenCanvas.SetActive(false);
  const Quat before = hiddenBar.Object().GetTransform().Rotation();
  health->health = 25;
  Frames();
  // Had the bar been filled, it would stand at 25 / 100 = 0.25. The 1 is the value the image was
  // made with.
  EXPECT_FLOAT_EQ(hiddenBar.fillAmount, 1);
  EXPECT_EQ(hiddenBar.Object().GetTransform().Rotation(), before);
}

TEST_F(HeathBarControlerTest, AStartingHealthOfZeroGivesAnEmptyBarReportedOnce) {
  // The capture has to exist before Build, whose frames already start the controller and may
  // report the zero.
  LogCapture log;
  Build(0);
  Frames(3);
  // With a maximum of 0 the share would be 0 / 0, which is not a number, so the empty bar has to
  // be chosen without dividing.
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
  EXPECT_EQ(log.ErrorCount(), 1u);
}

}  // namespace
}  // namespace trifront::testing
