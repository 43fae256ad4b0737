/*
 * Marks where a camera's picture belongs in the UI's drawing order and sums the horizontal drag
 * over it for the current frame.
 */
#include "platform/ui/ModelView.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace trifront::ui {

TRIFRONT_REGISTER(ModelView, Graphic) { type.Field("camera", &ModelView::camera); }

// Adds no triangles of its own. The mesh size at this moment records the place in the drawing
// order, between what was added before and what follows.
void ModelView::Populate(DrawContext& context, const ScreenRect& rect, const Color&, float) {
  if (context.cameraCuts && camera) context.cameraCuts->push_back({context.mesh.Size(), this, rect});
}

// The frame stamp makes an old sum read as 0 without a reset each frame. A drag of 540 pixels on a
// screen 1080 wide gives 0.5.
float ModelView::DragThisFrame() const {
  if (dragFrame != GetTime().frameCount) return 0;
  const UiSystem* ui = GetEngine().GetSystem<UiSystem>();
  const float width = ui ? ui->ScreenSize().x : 0;
  return width > 0 ? dragged / width : 0;
}

// Several moves in one frame add up: 10 and then 5 pixels give 15.
void ModelView::Add(float pixels) {
  if (dragFrame != GetTime().frameCount) {
    dragFrame = GetTime().frameCount;
    dragged = 0;
  }
  dragged += pixels;
}

// The movement that starts a drag comes again in the OnDrag that follows at once.
void ModelView::OnBeginDrag(const PointerEventData&) { dragging = true; }

void ModelView::OnDrag(const PointerEventData& e) { Add(e.delta.x); }

void ModelView::OnEndDrag(const PointerEventData&) { dragging = false; }

}  // namespace trifront::ui
