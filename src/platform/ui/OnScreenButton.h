#pragma once
// An on-screen button that holds the actions that bind this control ("Touch Fire" in
// config.json's input section) for as long as a touch holds it: the fire, aim, jump or
// crouch buttons of the touch controls.

#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"

#include <string>

namespace trifront::ui {

class OnScreenButton : public UiBehaviour, public PointerHandler {
  TRIFRONT_COMPONENT(OnScreenButton)
 public:
  std::string control = "Fire";  // its name in the input bindings

  Role UiRole() const override { return Role::Control; }
  bool IsHeld() const { return holds > 0; }

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnDisable() override;

 private:
  int holds = 0;
  std::string heldControl;  // the control pressed, in case the field changes while held
};

}  // namespace trifront::ui
