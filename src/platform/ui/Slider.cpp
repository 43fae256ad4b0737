/*
 * Maps a value to anchor positions of the fill and handle, and a touch or navigation step back to
 * a value. Pointer and navigation changes both end in SetValue, which constrains and stores the
 * value and notifies; OnLayout then reads it and rewrites the parts' anchors, so nothing is moved
 * at the moment of the change.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/Registry.h"

#include <algorithm>
#include <cmath>

TRIFRONT_ENUM(trifront::ui::SliderDirection, {"LeftToRight", trifront::ui::SliderDirection::LeftToRight},
              {"RightToLeft", trifront::ui::SliderDirection::RightToLeft},
              {"BottomToTop", trifront::ui::SliderDirection::BottomToTop},
              {"TopToBottom", trifront::ui::SliderDirection::TopToBottom})

namespace trifront::ui {

TRIFRONT_REGISTER(Slider, Selectable) {
  type.Field("fillRect", &Slider::fillRect);
  type.Field("handleRect", &Slider::handleRect);
  type.Field("direction", &Slider::direction);
  type.Field("minValue", &Slider::minValue);
  type.Field("maxValue", &Slider::maxValue);
  type.Field("wholeNumbers", &Slider::wholeNumbers);
  type.Field("value", &Slider::value);
  type.Field("onValueChanged", &Slider::onValueChanged);
  type.Operation("SetValue", &Slider::SetValue);
}

namespace {
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::Constrain(float v) const {
  // Sorted first because minValue may be the larger one, and std::clamp needs its bounds in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero. A reversed one works: from 10 to 0, value 3 gives -7 /
  // -10 = 0.7.
  if (maxValue == minValue) return 0;
  return std::clamp((Constrain(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
  const float next = Constrain(v);
  if (next == value) return;
  value = next;
  // Stored before the call, so listeners that read value see the new one.
  onValueChanged.Invoke(Value(value));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::OnLayout(LayoutPass& pass) {
  Selectable::OnLayout(pass);
  const float t = NormalizedValue();
  const int axis = Vertical(direction) ? 1 : 0;
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    if (reversed) lo[axis] = 1 - t; else hi[axis] = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    lo[axis] = hi[axis] = reversed ? 1 - t : t;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (Accepted(e.pointerId)) FollowPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (Accepted(e.pointerId) && IsInteractable()) FollowPointer(e);
}

void Slider::FollowPointer(const PointerEventData& e) {
  const RectTransform* part = handleRect ? handleRect.Get() : fillRect.Get();
  const SceneObject* trackObject = part && part->Object().Parent() ? part->Object().Parent() : &Object();
  const RectTransform* track = trackObject->GetComponent<RectTransform>();
  if (!track) return;
  const ScreenRect r = track->GetScreenRect();
  // Screen y runs down, so vertical sliders measure up from yMax. A track from x 100 to 300
  // touched at 150 gives 0.25; the floor of 1 pixel prevents division by zero.
  float t = Vertical(direction) ? (r.yMax - e.position.y) / std::max(1.0f, r.Height())
                                : (e.position.x - r.xMin) / std::max(1.0f, r.Width());
  if (Reversed(direction)) t = 1 - t;
  SetNormalizedValue(t);
}

bool Slider::OnNavigate(Vec2 d) {
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const float along = horizontal ? d.x : -d.y;  // screen +y is down; a slider's up is more
  if (along == 0 || !IsInteractable()) return false;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) / 10;
  // Top to bottom, a move down has along = -1 and reversed true, so the step is added.
  SetValue(value + ((along > 0) != reversed ? step : -step));
  // Reported as used even at the end of the range, so the focus does not jump away there.
  return true;
}

}  // namespace trifront::ui
