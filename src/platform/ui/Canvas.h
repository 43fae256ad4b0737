#pragma once
// A screen-space canvas: the root of a UI tree drawn over the 3D scene. Its rectangle is the
// whole screen divided by its scale factor (see CanvasScaler). Canvases draw in ascending
// sortingOrder, equal orders in the order they were enabled; inside a canvas, objects draw
// in hierarchy order, so later siblings lie on top and take touches first. A canvas under
// another canvas is drawn as part of its parent.

#include "platform/ui/UiBehaviour.h"

namespace trifront::ui {

class Canvas : public UiBehaviour {
  TRIFRONT_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;

  Role UiRole() const override { return Role::Canvas; }
  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit for a screen of this size.
  float ScaleFactor(Vec2 screenPixels) const;
  // True when no ancestor has a canvas.
  bool IsRootCanvas() const;
  // Order in which canvases of equal sortingOrder draw; set when enabled.
  uint64_t EnableOrder() const { return enableOrder; }

 private:
  uint64_t enableOrder = 0;
};

}  // namespace trifront::ui
