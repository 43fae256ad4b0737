#pragma once
// A canvas: the root of a UI tree drawn over the 3D scene. A ScreenSpaceOverlay canvas covers
// the whole screen, its rectangle the screen divided by its scale factor (see CanvasScaler).
// A WorldSpace canvas (a health bar or name tag over a soldier) keeps its own rectangle
// (RectTransform size and pivot) facing the screen at its object's world position, seen by
// the main camera: one canvas unit is the object's world scale in metres. It is not hidden
// by the scene's geometry, and it is skipped while behind the camera.
//
// World canvases draw first, the farthest first; then overlay canvases in ascending
// sortingOrder, equal orders in the order they were enabled. Inside a canvas, objects draw
// in hierarchy order, so later siblings lie on top and take touches first. A canvas under
// another canvas is drawn as part of its parent.

#include "platform/ui/UiBehaviour.h"

namespace trifront::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public UiBehaviour {
  TRIFRONT_COMPONENT(Canvas)
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  Role UiRole() const override { return Role::Canvas; }
  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit for a screen of this size (overlay canvases).
  float ScaleFactor(Vec2 screenPixels) const;
  // A world canvas: where its pivot is on the screen, pixels per canvas unit there, and its
  // distance in front of the main camera. False when there is no main camera or the canvas
  // is not in front of it.
  bool WorldPlacement(Vec2 screenPixels, Vec2& pivot, float& pixelsPerUnit, float& distance) const;
  // True when no ancestor has a canvas.
  bool IsRootCanvas() const;
  // Order in which canvases of equal sortingOrder draw; set when enabled.
  uint64_t EnableOrder() const { return enableOrder; }

 private:
  uint64_t enableOrder = 0;
};

}  // namespace trifront::ui
