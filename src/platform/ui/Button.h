#pragma once
// A push button. onClick fires when a touch that went down on it while it was interactable
// ends over it while it still is. onPress fires when such a touch goes down and onRelease
// when it ends, wherever it ends — also when the button is hidden or disabled while held, so
// a hold (planting a bomb) always ends.

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace trifront::ui {

class Button : public Selectable {
  TRIFRONT_COMPONENT(Button)
 public:
  Event onClick;
  Event onPress;
  Event onRelease;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData&) override;
  void OnDisable() override;
  void OnSubmit() override;
};

}  // namespace trifront::ui
