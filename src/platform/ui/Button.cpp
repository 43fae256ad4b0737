/*
 * Turns the press record kept by Selectable into events, reading it after the base call for a
 * press and before it for a release.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Registry.h"

namespace trifront::ui {

TRIFRONT_REGISTER(Button, Selectable) {
  type.Field("onClick", &Button::onClick);
  type.Field("onPress", &Button::onPress);
  type.Field("onRelease", &Button::onRelease);
}

void Button::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (Accepted(e.pointerId)) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
  // Asked before the base class handles the up, so the answer still describes the press that is
  // ending.
  const bool held = Accepted(e.pointerId);
  Selectable::OnPointerUp(e);
  if (held) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (TakeClick()) onClick.Invoke();
}

void Button::OnDisable() {
  const bool held = AnyAccepted();
  Selectable::OnDisable();
  if (held) onRelease.Invoke();
}

// No pointer takes part, so onPress and onRelease stay silent.
void Button::OnSubmit() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace trifront::ui
