#pragma once
// A part of the screen where dragging looks around: each drag adds its movement, times
// sensitivity, to the delta of the actions that bind this control ("Touch Look" in
// config.json's input section) for the frame (+y up).

#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"

#include <string>

namespace trifront::ui {

class TouchLookArea : public UiBehaviour, public PointerHandler {
  TRIFRONT_COMPONENT(TouchLookArea)
 public:
  std::string control = "Look";  // its name in the input bindings
  float sensitivity = 1;  // look pixels per dragged pixel

  Role UiRole() const override { return Role::Control; }
  void OnDrag(const PointerEventData& e) override;
};

}  // namespace trifront::ui
