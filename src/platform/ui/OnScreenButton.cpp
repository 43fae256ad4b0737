#include "platform/ui/OnScreenButton.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/ui/InputSystem.h"

namespace trifront::ui {

TRIFRONT_REGISTER(OnScreenButton, UiBehaviour) { type.Field("action", &OnScreenButton::action); }

void OnScreenButton::OnPointerDown(const PointerEventData&) {
  InputSystem* input = GetEngine().GetSystem<InputSystem>();
  if (!input) return;
  if (holds == 0) heldAction = action;
  ++holds;
  input->PressAction(heldAction);
}

void OnScreenButton::OnPointerUp(const PointerEventData&) {
  if (holds == 0) return;
  --holds;
  if (InputSystem* input = GetEngine().GetSystem<InputSystem>()) input->ReleaseAction(heldAction);
}

void OnScreenButton::OnDisable() {
  InputSystem* input = GetEngine().GetSystem<InputSystem>();
  for (; holds > 0; --holds) {
    if (input) input->ReleaseAction(heldAction);
  }
}

}  // namespace trifront::ui
