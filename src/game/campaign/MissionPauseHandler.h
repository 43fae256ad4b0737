#pragma once
// The pause screen of a mission and the device's Back in it. Back closes, in this order, and
// does nothing else on that press:
//   1. a screen of the ad or game service over the game;
//   2. the first of closeButtons that is shown and interactable, pressed as a tap would (the
//      weapon panel's close button: the panel stops the clock and must start it itself; the
//      rate-us prompt's and the complete screen's panels);
//   3. nothing once the mission is decided: from the victory on (its slow motion, the wait for
//      the complete screen) and while a result screen shows;
//   4. a pause ends, as the pause screen's resume button;
//   5. otherwise the game pauses, as the pause button.
// The player's own pause (the Pause key, a window losing the mouse or the focus) only ever
// pauses. Whatever pauses or resumes first in a frame is the only change of that frame, so
// one key seen by two listeners does not pause and resume at once.

#include "platform/engine/Registry.h"

#include <cstdint>
#include <vector>

namespace trifront {

class LevelManagerScript;
class LevelPlacementManager;
namespace ui {
class Button;
}

class MissionPauseHandler : public Component {
  TRIFRONT_COMPONENT(MissionPauseHandler)
 public:
  Handle<LevelManagerScript> levelManager;  // the scene's when empty
  ObjectHandle pauseScreen;
  std::vector<ObjectHandle> resultScreens;        // the failed and complete screens
  std::vector<Handle<ui::Button>> closeButtons;  // overlays of the HUD, topmost first

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void Back();
  void BtnPause();   // the pause button
  void BtnResume();  // the pause screen's resume button
  bool Paused() const;

 private:
  LevelManagerScript* Manager() const;
  bool Decided() const;
  bool ChangedThisFrame() const;
  void Changed();

  int64_t changedFrame = -1;
};

}  // namespace trifront
