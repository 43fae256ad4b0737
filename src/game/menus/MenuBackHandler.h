#pragma once
// The device's Back (Escape, a phone's back key, a gamepad's B button) in the main
// menu. Back() is the one way in: it closes what is on top, in this order, and does nothing
// else on that press:
//   1. a screen of the ad or game service over the game (the house ad, achievements,
//      leaderboard);
//   2. the first of closeButtons that is shown and interactable, pressed as a tap would
//      (the menu's overlays: the quit question, settings, the flag and avatar choosers, the
//      profile hint, the roster screen), so Back always does what the visible close control
//      does;
//   3. nothing while a level loads;
//   4. otherwise the menu's own back navigation, MainMenuManager::BtnOnBack, whose first
//      rule asks to quit from the main panel.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

namespace ui {
class Button;
}

class MenuBackHandler : public Component {
  TRIFRONT_COMPONENT(MenuBackHandler)
 public:
  std::vector<Handle<ui::Button>> closeButtons;  // topmost overlay first

  void OnUpdate() override;

  void Back();
};

}  // namespace trifront
