#pragma once
// The slow motion that marks a victory: the clock drops to slowDownFactor and climbs back in
// real time by 1 / slowDownLength a second, and is set back to 1 after 0.5 s of game time
// whichever comes first. The climb holds while the game is paused or the player is hidden.

#include "platform/engine/Registry.h"

namespace trifront {

class LevelManagerScript;

class TimeManagerScript : public Component {
  TRIFRONT_COMPONENT(TimeManagerScript)
 public:
  static constexpr float kPhysicsStepPerScale = 0.2f;  // seconds of fixed step per unit of time scale
  static constexpr float kRestoreAfterSeconds = 0.5f;  // game time
  static inline Handle<TimeManagerScript> Instance;    // the first one

  Handle<LevelManagerScript> LMS;
  ObjectHandle player;
  float slowDownFactor = 0.05f;  // time scale of the slow motion
  float slowDownLength = 2;      // real seconds the climb back to 1 takes

  void OnCreate() override;
  void OnUpdate() override;

  void DoSlowMotion();
  void Timesss();  // back to normal speed

 private:
  // Only a slow motion climbs back: a clock stopped by anything else stays stopped.
  bool slowing = false;
};

}  // namespace trifront
