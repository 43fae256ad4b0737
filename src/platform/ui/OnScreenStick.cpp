/*
 * Turns the drag of one touch into a vector of length at most 1, which Set hands to the input
 * system and to the knob.
 */
#include "platform/ui/OnScreenStick.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiLayout.h"

namespace trifront::ui {

TRIFRONT_REGISTER(OnScreenStick, UiBehaviour) {
  type.Field("control", &OnScreenStick::control);
  type.Field("movementRange", &OnScreenStick::movementRange);
  type.Field("handle", &OnScreenStick::handle);
}

void OnScreenStick::Set(Vec2 v) {
  value = v;
  if (auto* in = GetEngine().GetSystem<input::InputSystem>()) in->SetControlVector(control, v);
  if (RectTransform* h = handle.Get()) h->anchoredPosition = v * movementRange;
}

void OnScreenStick::OnPointerDown(const PointerEventData& e) {
  // The first touch owns the stick until it lifts; further ones are ignored.
  if (pointer >= 0) return;
  pointer = e.pointerId;
  UiSpace space;
  LocalRect rect;
  pixelsPerUnit = UiLayout::Locate(Object(), space, rect) ? std::abs(space.scale.x) : 1.0f;
}

void OnScreenStick::OnDrag(const PointerEventData& e) {
  if (e.pointerId != pointer || movementRange <= 0) return;
  const Vec2 pixels = e.position - e.pressPosition;
  // Screen y runs down, so it is flipped. With a range of 50 and 2 pixels per unit, 60 pixels to
  // the right give 0.6, and 150 give 1.5, cut to 1.
  Vec2 v = Vec2(pixels.x, -pixels.y) / (movementRange * pixelsPerUnit);
  if (const float len = glm::length(v); len > 1) v /= len;
  Set(v);
}

void OnScreenStick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId != pointer) return;
  pointer = -1;
  Set({0, 0});
}

// Centres a stick disabled in mid-drag, so its last vector does not linger.
void OnScreenStick::OnDisable() {
  if (pointer < 0) return;
  pointer = -1;
  Set({0, 0});
}

}  // namespace trifront::ui
