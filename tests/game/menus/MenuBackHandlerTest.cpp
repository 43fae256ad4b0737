/*
 * Checks what one press of Back does in the menu, with two overlays added to the loaded menu and
 * Back called directly. A press goes to the first close button in the handler's list whose overlay
 * is shown and which can be pressed. With no such button the menu itself takes one step, back
 * through its panels or, from the main panel, to the quit question. The tests set the starting
 * panels with Show and read them again after the presses.
 */
#include "game/flow/MenuFixture.h"
#include "game/menus/MenuBackHandler.h"
#include "game/menus/PanelSwitch.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// The menu with two overlays over the main panel, each closed by its own button: a question
// over the settings.
class MenuBackHandlerTest : public MenuTest {
 protected:
  ObjectHandle settings, question;
  Handle<MenuBackHandler> back;

  MenuBackHandlerTest() {
    LoadMenu([this](trifront::Scene& s, SceneObject& canvas, const Refs&) {
      SceneObject& menu = s.CreateObject("Back");
      menu.AddComponent<PanelSwitch>();
      auto overlay = [&](const char* name) {
        SceneObject& panel = s.CreateObject(name, &canvas);
        panel.SetActive(false);
        auto& close = s.CreateObject("Close", &panel).AddComponent<ui::Button>();
        // This binding is what hides the overlay, so a press of Back has to go through the
        // button's click to have an effect here.
        close.onClick.bindings.push_back({ObjectHandle(&menu), "PanelSwitch", "Hide", Value(ObjectHandle(&panel))});
        return std::pair(ObjectHandle(&panel), Handle<ui::Button>(&close));
      };
      auto [q, closeQuestion] = overlay("Question");
      auto [st, closeSettings] = overlay("SettingsOverlay");
      question = q;
      settings = st;
      auto& handler = menu.AddComponent<MenuBackHandler>();
      // The order decides which closes first: the question comes before the settings it covers.
      handler.closeButtons = {closeQuestion, closeSettings};
      back = &handler;
    });
  }
};

TEST_F(MenuBackHandlerTest, BackClosesTheTopmostOverlayFirstAndOnlyThat) {
  Show(settings, true);
  Show(question, true);
  back->Back();
  EXPECT_FALSE(Shown(question));
  EXPECT_TRUE(Shown(settings));
  EXPECT_FALSE(Shown(r.exit)) << "one press, one step";
  back->Back();
  EXPECT_FALSE(Shown(settings));
  EXPECT_FALSE(Shown(r.exit));
  back->Back();
  EXPECT_TRUE(Shown(r.exit)) << "the main panel asks to quit";
}

TEST_F(MenuBackHandlerTest, WithoutOverlaysBackStepsThroughThePanels) {
  Show(r.mm, false);
  Show(r.levels, true);
  back->Back();
  EXPECT_TRUE(Shown(r.env));
  back->Back();
  EXPECT_TRUE(Shown(r.mode));
  back->Back();
  EXPECT_TRUE(Shown(r.mm));
  EXPECT_FALSE(Shown(r.exit));
}

TEST_F(MenuBackHandlerTest, ADisabledCloseButtonIsPassedOver) {
  Show(settings, true);
  // The overlay stays shown but its button takes no press, so Back goes on to the main panel
  // behind it.
  settings->FindChild("Close")->GetComponent<ui::Button>()->interactable = false;
  back->Back();
  EXPECT_TRUE(Shown(settings));
  EXPECT_TRUE(Shown(r.exit));
}

TEST_F(MenuBackHandlerTest, BackDoesNothingWhileALevelLoads) {
  Show(r.loading, true);
  back->Back();
  EXPECT_FALSE(Shown(r.exit));
  EXPECT_TRUE(Shown(r.mm));
}

}  // namespace
}  // namespace trifront::testing
