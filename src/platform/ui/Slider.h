#pragma once
// A value between minValue and maxValue set by touching or dragging along it. It drives its
// parts' anchors: fillRect spans from the start to the value, handleRect sits at the value,
// both along the rectangle of the handle's parent (or the fill's parent, or its own). Touches
// anywhere on it jump the value to the touch. onValueChanged fires with the new value
// (bindings without an argument of their own receive it) whenever SetValue or a touch
// changes it; writing value directly only changes the look.

#include "platform/engine/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace trifront::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  TRIFRONT_COMPONENT(Slider)
 public:
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  Event onValueChanged;

  // value clamped to the range (and rounded for whole numbers), as a fraction of it.
  float NormalizedValue() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { value = Constrain(v); }
  void SetNormalizedValue(float t);

  void OnLayout(LayoutPass& pass) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  // Along its direction, a tenth of the range a move (or 1 for whole numbers).
  bool OnNavigate(Vec2 direction) override;

 private:
  float Constrain(float v) const;
  void FollowPointer(const PointerEventData& e);
};

}  // namespace trifront::ui
