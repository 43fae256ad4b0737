#pragma once
// A camera's view of the world drawn into this rectangle of the UI, in the UI's order: over
// what is drawn before it (its panel's background), under what comes after (a dialog over
// it). The camera (with drawsInUi) keeps its own position, field of view and clear mode; the
// rectangle gives it its size and shape. It also takes drags, so a model on show can be
// turned by hand: DragThisFrame is how far a pointer dragged across it in this frame.

#include "platform/engine/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

#include <cstdint>

namespace trifront::render {
class Camera;
}

namespace trifront::ui {

class ModelView : public Graphic, public PointerHandler {
  TRIFRONT_COMPONENT(ModelView)
 public:
  Handle<render::Camera> camera;

  void Populate(DrawContext& context, const ScreenRect& rect, const Color& finalColor, float pixelsPerUnit) override;

  // Horizontal movement of a pointer dragging over the view in this frame, in screen widths
  // (a drag across the whole screen is 1), +x to the right; 0 when none drags.
  float DragThisFrame() const;
  bool Dragging() const { return dragging; }

  bool TakesDrags() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnDisable() override { dragging = false; }

 private:
  void Add(float pixels);

  bool dragging = false;
  float dragged = 0;     // pixels in dragFrame
  int64_t dragFrame = -1;
};

}  // namespace trifront::ui
