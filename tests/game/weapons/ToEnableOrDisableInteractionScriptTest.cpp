// The modal-panel utility.

#include "game/GameTest.h"
#include "game/weapons/ToEnableOrDisableInteractionScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// Switching a panel on and off drives the whole effect: its component hides objects, locks buttons
// and swaps flag sprites when shown, and undoes the first two when hidden.
class ModalPanelTest : public GameTest {};

TEST_F(ModalPanelTest, ShowingThePanelHidesAndLocksItsListAndHidingItGivesThemBack) {
  SceneObject& hud = Make("Hud");
  auto& button = Make("Fire").AddComponent<ui::Button>();
  auto& flag = Make("Flag").AddComponent<ui::Image>();
  SceneObject& panel = Make("Panel");
  panel.SetActive(false);
  auto& modal = panel.AddComponent<ToEnableOrDisableInteractionScript>();
  // Each list ends in a null entry, which must be skipped without stopping the work.
  modal.objToDisable = {&hud, nullptr};
  modal.btnToDisable = {&button, nullptr};
  modal.flagImages = {&flag, nullptr};
  modal.flagsSprites = {{"flag_3"}};  // shorter than the images: the rest are skipped
  Frames();
  panel.SetActive(true);
  // No frame runs after SetActive, so the changes must be made within that call.
  EXPECT_FALSE(hud.ActiveSelf());
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(flag.overrideSprite.name, "flag_3");
  panel.SetActive(false);
  EXPECT_TRUE(hud.ActiveSelf());
  EXPECT_TRUE(button.interactable);
}

}  // namespace
}  // namespace trifront::testing
