/*
 * Clicks and submits both flip the state through SetIsOn, and each layout sets the check mark's
 * alpha from isOn.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/Registry.h"

namespace trifront::ui {

TRIFRONT_REGISTER(Toggle, Selectable) {
  type.Field("isOn", &Toggle::isOn);
  type.Field("graphic", &Toggle::graphic);
  type.Field("onValueChanged", &Toggle::onValueChanged);
  type.Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  // Stored before the event fires, so a listener that reads isOn sees the new state.
  isOn = on;
  onValueChanged.Invoke(Value(isOn));
}

void Toggle::OnLayout(LayoutPass& pass) {
  Selectable::OnLayout(pass);
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (TakeClick()) SetIsOn(!isOn);
}

void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace trifront::ui
