#pragma once
// How a canvas on the same object scales with the screen. ScaleWithScreenSize blends the
// width ratio and the height ratio to the reference resolution in log space:
// matchWidthOrHeight 0 follows the width, 1 the height, 0.5 the geometric mean of both. Without a scaler a
// canvas has a scale factor of 1.
//
// The default mode is ScaleWithScreenSize from 1920x1080: every screen of this
// game is laid out for that resolution.

#include "platform/ui/UiBehaviour.h"

namespace trifront::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public UiBehaviour {
  TRIFRONT_COMPONENT(CanvasScaler)
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};  // pixels [> 0]
  float matchWidthOrHeight = 0;          // [0, 1]
  float scaleFactor = 1;                 // ConstantPixelSize: pixels per unit [> 0]

  Role UiRole() const override { return Role::Scaler; }
  float ScaleFor(Vec2 screenPixels) const;
};

}  // namespace trifront::ui
