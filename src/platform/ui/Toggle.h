#pragma once
// An on/off switch. A click flips isOn and fires onValueChanged with the new state (bindings
// without an argument of their own receive it). graphic, the check mark, is shown while on.
// Writing isOn directly changes the look at the next layout but fires nothing; SetIsOn fires
// when the state changes.

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace trifront::ui {

class Toggle : public Selectable {
  TRIFRONT_COMPONENT(Toggle)
 public:
  bool isOn = true;
  Handle<Graphic> graphic;
  Event onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn = on; }

  void OnLayout(LayoutPass& pass) override;
  void OnPointerClick(const PointerEventData&) override;
  void OnSubmit() override;
};

}  // namespace trifront::ui
