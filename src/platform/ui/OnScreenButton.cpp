/*
 * Counts the touches on a button and passes each press and release to the input system, so that
 * every counted press is released once.
 */
#include "platform/ui/OnScreenButton.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/input/InputSystem.h"

namespace trifront::ui {

TRIFRONT_REGISTER(OnScreenButton, UiBehaviour) { type.Field("control", &OnScreenButton::control); }

void OnScreenButton::OnPointerDown(const PointerEventData&) {
  auto* in = GetEngine().GetSystem<input::InputSystem>();
  if (!in) return;
  // Fixed by the first touch, so later releases name the control that was pressed.
  if (holds == 0) heldControl = control;
  ++holds;
  in->PressControl(heldControl);
}

void OnScreenButton::OnPointerUp(const PointerEventData&) {
  if (holds == 0) return;
  --holds;
  if (auto* in = GetEngine().GetSystem<input::InputSystem>()) in->ReleaseControl(heldControl);
}

// Gives back the holds of touches still down, which would otherwise keep the control pressed.
void OnScreenButton::OnDisable() {
  auto* in = GetEngine().GetSystem<input::InputSystem>();
  for (; holds > 0; --holds) {
    if (in) in->ReleaseControl(heldControl);
  }
}

}  // namespace trifront::ui
