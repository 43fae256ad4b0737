#pragma once
// The root of the on-screen controls. It fades them out while the player uses keys, the mouse
// wheel, a game controller or the held mouse, and brings them back at the next touch; with leftHanded on it
// mirrors its children left to right (the stick under the right thumb, fire under the left),
// from the stored "LeftHandedControls" flag when it starts.

#include "platform/ui/UiBehaviour.h"

namespace trifront::fps {

class TouchControls : public ui::UiBehaviour {
  TRIFRONT_COMPONENT(TouchControls)
 public:
  bool autoHide = true;
  bool leftHanded = false;

  Role UiRole() const override { return Role::Control; }
  bool Shown() const { return shown; }
  void SetLeftHanded(bool on);

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Mirror();
  void Show(bool on);

  bool shown = true;
  bool mirrored = false;
};

}  // namespace trifront::fps
