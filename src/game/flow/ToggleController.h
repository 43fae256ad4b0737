#pragma once
// The settings panel's animated on/off switch, for the sound or the auto-fire setting: a tap
// slides the knob across, fades the icons and the background colour, and stores the new
// state when the slide ends, or at once when the switch is hidden before it ends.

#include "platform/engine/Registry.h"

namespace trifront {

namespace ui {
class Image;
class RectTransform;
}  // namespace ui

class ToggleController : public Component {
  TRIFRONT_COMPONENT(ToggleController)
 public:
  bool isOn = false;
  Color onColorBg{0.25f, 0.7f, 0.3f, 1};
  Color offColorBg{0.45f, 0.45f, 0.45f, 1};
  Handle<ui::Image> toggleBgImage;
  Handle<ui::RectTransform> toggle;  // the frame: its width sets the knob's travel
  ObjectHandle handle;               // the knob
  Handle<ui::RectTransform> handleTransform;  // the knob's rectangle; the knob's own when empty
  float handleSize = 0;    // the knob's width, canvas units (computed)
  float onPosX = 0;        // knob x when on, canvas units (computed)
  float offPosX = 0;       // knob x when off (computed)
  float handleOffset = 4;  // gap between the knob and the frame's end, canvas units
  ObjectHandle onIcon;
  ObjectHandle offIcon;
  float speed = 5;         // slides per second [> 0]
  // Progress of the running slide [0, 1]. Each switch has its own: a progress shared by all
  // switches would make two slides at once run at double speed and the second jump back.
  float t = 0;
  bool switching = false;
  bool isAutoFire = false;  // this switch is the auto-fire setting (wins if both are set)
  bool isSound = false;     // this switch is the sound setting

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;  // a slide still running ends at once, its state stored

  void Switching();    // bound to the switch: starts the slide (ignored while one runs)
  void DoYourStaff();  // stores the current state

 private:
  // Draws the way from the current state (0) to the other (1).
  void Draw(float progress);
  void Finish();
};

}  // namespace trifront
