/*
 * Turns anchors, pivot and size into a rectangle within a given parent rectangle, and gives the
 * current rectangle by asking UiLayout::Locate, with a zero one when that fails.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Registry.h"
#include "platform/ui/UiLayout.h"

namespace trifront::ui {

TRIFRONT_REGISTER(RectTransform, UiBehaviour) {
  type.Field("anchorMin", &RectTransform::anchorMin);
  type.Field("anchorMax", &RectTransform::anchorMax);
  type.Field("pivot", &RectTransform::pivot);
  type.Field("anchoredPosition", &RectTransform::anchoredPosition);
  type.Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform::Placement RectTransform::Place(const LocalRect& parent) const {
  // For a parent from -100 to 100 and the default fields, lo and hi are both 0, so size is 100,
  // the pivot lands on 0 and the rect runs from -50 to 50.
  const Vec2 lo = parent.min + anchorMin * parent.size;
  const Vec2 hi = parent.min + anchorMax * parent.size;
  const Vec2 size = hi - lo + sizeDelta;
  return {lo + (hi - lo) * pivot + anchoredPosition, {-pivot * size, size}};
}

RectTransform::Placement RectTransform::Fill(const LocalRect& parent) {
  return {parent.Center(), {-parent.size * 0.5f, parent.size}};
}

LocalRect RectTransform::GetRect() const {
  UiSpace space;
  LocalRect rect;
  return UiLayout::Locate(Object(), space, rect) ? rect : LocalRect{};
}

ScreenRect RectTransform::GetScreenRect() const {
  UiSpace space;
  LocalRect rect;
  return UiLayout::Locate(Object(), space, rect) ? space.ToScreen(rect) : ScreenRect{};
}

}  // namespace trifront::ui
