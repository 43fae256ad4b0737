#pragma once
// The first level's intro as it plays. Its object carries the `LevelOneManager` whose steps
// hid the HUD, the player, the grenade and the targets, and a legacy player whose motion
// (`kIntroMotion`) moves the intro's camera from a view of `figure` into the player's eyes and
// calls those steps as events. At the motion's end, or at once on a tap of `skipButton`'s area
// or on Back, it shows what the steps hid and leaves: the intro's object goes inactive.

#include "platform/engine/Registry.h"

#include <cstdint>

namespace trifront {

class LevelIntro : public Component {
  TRIFRONT_COMPONENT(LevelIntro)
 public:
  static constexpr const char* kIntroMotion = "LevelOneIntro.Camera";
  static constexpr const char* kFigureController = "IntroFigure";
  static constexpr float kSeconds = 4.6f;  // the motion's length

  ObjectHandle figure;  // the player's soldier seen from outside; left behind entering his eyes
  bool ended = false;   // run time

  // The intro playing now, or the last one played (weak: gone with its scene).
  static inline Handle<LevelIntro> Current;

  // True while an intro plays and in the frame one ended, so that the Back that ended it does
  // not also pause the mission.
  static bool HoldsBack();

  void OnEnable() override;
  void OnUpdate() override;

  // Events of the motion.
  void LeaveFigure();
  void EndIntro();
  // A tap or Back: the same end, at once, with the steps not yet reached left out.
  void Skip();

 private:
  int64_t endedFrame = -1;
};

}  // namespace trifront
