#pragma once
// What a component implements to take touches, next to deriving from Component. A touch goes
// to the topmost raycast-target graphic under it and from there up the hierarchy to the first
// active, enabled component that is a PointerHandler; that component then receives the whole
// touch: down, drags, up, and a click when the touch ends over it again. Each touch
// (pointer) is routed on its own, so several controls can be held at once.
//
// A control that cannot be pressed now (a Selectable that is not interactable) lets a touch
// through to the handler that holds it. A handler that takes drags (a swipe area) is handed
// a touch that went down on a handler inside it that does not, once the touch starts to
// drag: the inner one gets its up, without a click, and the outer one the drag and the rest.
// The mouse wheel goes to the first handler at or above the one under the pointer that
// takes it.

#include "platform/engine/Math.h"

#include <string>

namespace trifront::ui {

struct PointerEventData {
  int pointerId = 0;         // 0 the mouse, 1.. fingers
  Vec2 position{0, 0};       // screen pixels, top-left origin
  Vec2 delta{0, 0};          // pixels moved since the last event of this pointer
  Vec2 pressPosition{0, 0};  // where it went down
  bool dragging = false;     // moved beyond the drag threshold since it went down
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  // The mouse moved onto or off it (fingers do not hover).
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  // Keys and typed text while it is the selected control (see EventSystem).
  virtual void OnKey(const std::string&) {}
  virtual void OnText(const std::string&) {}
  virtual void OnDeselect() {}

  virtual bool TakesDrags() const { return false; }
  virtual bool TakesScroll() const { return false; }
  // steps: wheel steps, +y away from the user.
  virtual void OnScroll(const PointerEventData&, Vec2 /*steps*/) {}
};

}  // namespace trifront::ui
