#pragma once
// A part of the screen where dragging looks around: each drag adds its movement, times
// sensitivity, to InputSystem's LookDelta for the frame (+y up).

#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"

namespace trifront::ui {

class TouchLookArea : public UiBehaviour, public PointerHandler {
  TRIFRONT_COMPONENT(TouchLookArea)
 public:
  float sensitivity = 1;  // look pixels per dragged pixel

  Role UiRole() const override { return Role::Control; }
  void OnDrag(const PointerEventData& e) override;
};

}  // namespace trifront::ui
