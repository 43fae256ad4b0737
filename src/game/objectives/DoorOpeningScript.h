#pragma once
// The exit door's zone, on an object whose box collider (a trigger, disabled in the level)
// is switched on once the level's last soldier is dead. The player standing in the zone
// drains the bar, faster the longer they stay (the drain grows with the square of the time),
// empty after `openSeconds`; leaving refills it. An empty bar opens the door for good and
// shows the mission-complete screen 5 s later.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

namespace trifront {

class LevelPlacementManager;
namespace ui {
class Image;
}

class DoorOpeningScript : public Component {
  TRIFRONT_COMPONENT(DoorOpeningScript)
 public:
  static constexpr float kStepSeconds = 0.13f;  // the bar moves on in steps of game time
  static constexpr float kCompleteScreenAfterSeconds = 5;
  static constexpr const char* kOpenTrigger = "isOpen";

  Handle<ui::Image> progressBar;   // fill 1..0; the door opens at 0
  ObjectHandle Level6_UI;          // the door's bar and hint, shown while the player is inside
  bool progressionDone = false;    // run time: the door has opened
  bool isPlayerExit = false;       // run time: the player has left the zone
  ObjectHandle door;               // with an animator whose trigger "isOpen" opens it
  Handle<LevelPlacementManager> levelManager;  // found by its tag when created
  bool allEnemyDie = false;        // run time: the zone has been switched on
  ObjectHandle levelCompleteScreen;
  float openSeconds = 2.3f;        // standing time that empties the bar [> 0]

  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Sequence ManagingProgressBar();
  Sequence ShowMissionCompleteScreen();
  void Open();
  void SetZone(bool on);

  SequenceId draining;
};

}  // namespace trifront
