#pragma once
// A bomb's plant spot, on an object with a trigger volume. The player walking in is offered
// the plant button; holding it fills the bar, faster the longer it is held (the fill grows
// with the square of the holding time) and full after `plantSeconds` whatever the frame rate.
// Letting go empties the bar. A full bar shows the bomb, hides one HUD icon and, once the
// level's bombs are planted, shows the detonation spot; the spot then hides and removes
// itself.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

namespace trifront {

class BombIconHolderScript;
class LevelHandler;
namespace ui {
class Image;
}

class BombAdjuster : public Component {
  TRIFRONT_COMPONENT(BombAdjuster)
 public:
  static constexpr float kStepSeconds = 0.15f;  // the bar moves on in steps of game time

  ObjectHandle level_UI;               // the plant button and its bar
  bool isButtonPress = false;          // run time: the plant button is held
  bool isTap = false;                  // run time: a press whose release is not yet handled
  Handle<ui::Image> bombPlacingBar;    // fill 0..1; its parent's image is the bar's frame
  ObjectHandle bomb;                   // the planted bomb, shown when planting completes
  ObjectHandle bombTriggerObject;      // the detonation spot, shown once the level's bombs are in
  ObjectHandle enemiesOnBombPlant;     // optional: soldiers shown when this bomb is planted
  bool isMultiBomb = false;            // the level has two bombs
  Handle<LevelHandler> levelHandler;   // counts the level's planted bombs (bombCounter)
  int remBomb = 0;                     // the placement manager's remainingBomb at creation, less plants
  Handle<BombIconHolderScript> bombIconHolder;  // found by its tag when created
  float plantSeconds = 4.5f;           // holding time that fills the bar [> 0]

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void OnButtonDown();
  void OnButtonUp();
  bool Planted() const { return planted; }

 private:
  Sequence ManagingProgressBar();
  void SetBar(float fill, bool frameShown);
  void CompletePlanting();

  SequenceId filling;
  bool planted = false;
};

}  // namespace trifront
