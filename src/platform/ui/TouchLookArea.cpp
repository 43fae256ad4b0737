/*
 * Passes drags on this area to the input system as movement of a named control.
 */
#include "platform/ui/TouchLookArea.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/input/InputSystem.h"

namespace trifront::ui {

TRIFRONT_REGISTER(TouchLookArea, UiBehaviour) {
  type.Field("control", &TouchLookArea::control);
  type.Field("sensitivity", &TouchLookArea::sensitivity);
}

void TouchLookArea::OnDrag(const PointerEventData& e) {
  if (auto* in = GetEngine().GetSystem<input::InputSystem>()) {
    // Flips y to point up: a drag of (10, -4) at sensitivity 2 adds (20, 8).
    in->AddControlDelta(control, Vec2(e.delta.x, -e.delta.y) * sensitivity);
  }
}

}  // namespace trifront::ui
