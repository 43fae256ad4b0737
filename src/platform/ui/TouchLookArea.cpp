#include "platform/ui/TouchLookArea.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/ui/InputSystem.h"

namespace trifront::ui {

TRIFRONT_REGISTER(TouchLookArea, UiBehaviour) { type.Field("sensitivity", &TouchLookArea::sensitivity); }

void TouchLookArea::OnDrag(const PointerEventData& e) {
  if (InputSystem* input = GetEngine().GetSystem<InputSystem>()) {
    input->AddLook(Vec2(e.delta.x, -e.delta.y) * sensitivity);
  }
}

}  // namespace trifront::ui
