#pragma once
// How a canvas on the same object scales with the screen. ScaleWithScreenSize compares the
// screen to the reference resolution; screenMatchMode says how:
//   MatchWidthOrHeight  blends the width ratio and the height ratio in log space:
//                       matchWidthOrHeight 0 follows the width, 1 the height, 0.5 the geometric mean;
//   Expand              the smaller ratio: the whole reference rectangle fits on the screen
//                       and the canvas grows past it on the longer side, so a layout made
//                       for the reference fits every shape, and corner anchors stay in the
//                       corners;
//   Shrink              the larger ratio: the canvas is the reference rectangle cropped.
// Without a scaler a canvas has a scale factor of 1.
//
// The default mode is ScaleWithScreenSize from 1920x1080: every screen of this game is laid
// out for that resolution.

#include "platform/ui/UiBehaviour.h"

namespace trifront::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public UiBehaviour {
  TRIFRONT_COMPONENT(CanvasScaler)
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};  // pixels [> 0]
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;          // [0, 1], MatchWidthOrHeight only
  float scaleFactor = 1;                 // ConstantPixelSize: pixels per unit [> 0]

  Role UiRole() const override { return Role::Scaler; }
  float ScaleFor(Vec2 screenPixels) const;
};

}  // namespace trifront::ui
