#pragma once
// An on-screen stick: a touch that goes down on it and drags sets the vector of the actions
// that bind this control ("Touch Move" in config.json's input section) to the drag,
// movementRange canvas units being full tilt, and moves the handle (its knob) with it.
// Letting go centres both.

#include "platform/engine/Handle.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

#include <string>

namespace trifront::ui {

class OnScreenStick : public UiBehaviour, public PointerHandler {
  TRIFRONT_COMPONENT(OnScreenStick)
 public:
  std::string control = "Move";  // its name in the input bindings
  float movementRange = 50;  // canvas units [> 0]
  Handle<RectTransform> handle;

  Role UiRole() const override { return Role::Control; }
  Vec2 Value() const { return value; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Set(Vec2 v);
  int pointer = -1;  // the touch that holds it
  float pixelsPerUnit = 1;
  Vec2 value{0, 0};
};

}  // namespace trifront::ui
