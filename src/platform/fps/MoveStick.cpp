/*
 * Turns one pointer's drag over an area into a control vector and a held run control.
 * OnPointerDown claims the pointer and sets the centre, OnDrag reports the offset from it, and
 * Release puts the stick back at rest on pointer up or disable.
 */
#include "platform/fps/MoveStick.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiLayout.h"

#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(MoveStick, ui::UiBehaviour) {
  type.Field("control", &MoveStick::control);
  type.Field("runControl", &MoveStick::runControl);
  type.Field("floating", &MoveStick::floating);
  type.Field("movementRange", &MoveStick::movementRange);
  type.Field("runBeyond", &MoveStick::runBeyond);
  type.Field("stickBase", &MoveStick::stickBase);
  type.Field("knob", &MoveStick::knob);
}

void MoveStick::OnCreate() {
  // The base is placed in this area's units, from its pivot.
  ui::RectTransform* base = stickBase.Get();
  const ui::RectTransform* area = GetComponent<ui::RectTransform>();
  if (base && area) {
    base->anchorMin = base->anchorMax = area->pivot;
    rest = base->anchoredPosition;
  }
}

void MoveStick::OnDisable() { Release(); }

void MoveStick::Report(Vec2 v, bool running) {
  auto* in = GetEngine().GetSystem<input::InputSystem>();
  if (in) in->SetControlVector(control, v);
  // The run control is touched only when the run state changes, so a long drag does not press it
  // again on every move.
  if (running != run && in && !runControl.empty()) {
    if (running) {
      in->PressControl(runControl);
    } else {
      in->ReleaseControl(runControl);
    }
  }
  value = v;
  run = running;
}

bool MoveStick::Local(Vec2 screen, Vec2& out) const {
  ui::UiSpace space;
  ui::LocalRect rect;
  if (!ui::UiLayout::Locate(Object(), space, rect)) return false;
  out = space.ToLocal(screen);
  return true;
}

void MoveStick::OnPointerDown(const ui::PointerEventData& e) {
  // The first pointer keeps the stick until it is released; others are ignored.
  if (pointer >= 0) return;
  Vec2 at;
  if (!Local(e.position, at)) return;
  pointer = e.pointerId;
  centre = floating ? at : rest;
  if (ui::RectTransform* base = stickBase.Get()) base->anchoredPosition = centre;
  OnDrag(e);
}

void MoveStick::OnDrag(const ui::PointerEventData& e) {
  if (e.pointerId != pointer || movementRange <= 0) return;
  Vec2 at;
  if (!Local(e.position, at)) return;
  const Vec2 offset = at - centre;
  Vec2 v = offset / movementRange;
  if (const float len = glm::length(v); len > 1) v /= len;
  // Tests the raw offset, since v is cut to length 1: with movementRange 100 and runBeyond 1.5,
  // running needs more than 150 upward and a smaller offset sideways than upward.
  Report(v, offset.y > movementRange * runBeyond && std::fabs(offset.x) < offset.y);
  if (ui::RectTransform* k = knob.Get()) k->anchoredPosition = v * movementRange;
}

void MoveStick::OnPointerUp(const ui::PointerEventData& e) {
  if (e.pointerId == pointer) Release();
}

void MoveStick::Release() {
  // OnDisable also comes here with no pointer held; nothing is reported then, but the knob and
  // base still go back.
  if (pointer >= 0) Report({0, 0}, false);
  pointer = -1;
  if (ui::RectTransform* k = knob.Get()) k->anchoredPosition = {0, 0};
  if (ui::RectTransform* base = stickBase.Get()) base->anchoredPosition = rest;
}

}  // namespace trifront::fps
