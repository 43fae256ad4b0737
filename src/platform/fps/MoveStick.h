#pragma once
// The on-screen move stick. It sits on a touch area (this object) with a base and a knob: a
// floating stick's base jumps to where the finger lands in the area and goes back to its rest
// place when the finger lifts; a fixed one stays put. Dragging the knob movementRange canvas
// units is full tilt; dragging on upward past runBeyond times that starts a run (the Run
// activity) for as long as the thumb stays up there. The stick is the
// input layer's control `control` (a vector) and the run the button control `runControl`.

#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

#include <string>

namespace trifront::fps {

class MoveStick : public ui::UiBehaviour, public ui::PointerHandler {
  TRIFRONT_COMPONENT(MoveStick)
 public:
  std::string control = "Move";
  std::string runControl = "Run";
  bool floating = true;
  float movementRange = 110;  // canvas units [> 0]
  float runBeyond = 1.6f;     // fraction of movementRange up the screen that runs
  Handle<ui::RectTransform> stickBase;
  Handle<ui::RectTransform> knob;

  Role UiRole() const override { return Role::Control; }
  // Length <= 1; +x right, +y forward.
  Vec2 Value() const { return value; }
  bool WantsRun() const { return run; }
  bool IsTouched() const { return pointer >= 0; }

  void OnCreate() override;
  void OnDisable() override;
  void OnPointerDown(const ui::PointerEventData& e) override;
  void OnDrag(const ui::PointerEventData& e) override;
  void OnPointerUp(const ui::PointerEventData& e) override;

 private:
  void Release();
  void Report(Vec2 v, bool running);
  bool Local(Vec2 screen, Vec2& out) const;

  int pointer = -1;
  Vec2 rest{0, 0};     // the base's anchored position at rest
  Vec2 centre{0, 0};   // the base's centre in the area's units while held
  Vec2 value{0, 0};
  bool run = false;
};

}  // namespace trifront::fps
