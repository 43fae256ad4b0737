/*
 * Turns one pointer's drag into degrees for the input layer. The first pointer down owns the area
 * until it lifts or the component is disabled, and drags by others are ignored. A mouse click is
 * first offered to PlayerInput to hold the mouse, and drags like a finger if that fails.
 */
#include "platform/fps/TouchLook.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PrefsStore.h"
#include "platform/fps/PlayerInput.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiLayout.h"

#include <array>
#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(TouchLook, ui::UiBehaviour) {
  type.Field("control", &TouchLook::control);
  type.Field("sensitivity", &TouchLook::sensitivity);
}

bool TouchLook::ApplyLevel(int level) {
  static constexpr std::array<Vec2, 3> kLevels{Vec2{0.15f, 0.10f}, Vec2{0.30f, 0.20f}, Vec2{0.40f, 0.30f}};
  if (level < 0 || level >= static_cast<int>(kLevels.size())) return false;
  sensitivity = kLevels[static_cast<size_t>(level)];
  return true;
}

void TouchLook::OnStart() {
  if (const auto* prefs = GetEngine().GetService<PrefsStore>(); prefs && prefs->HasKey("sensivity")) {
    ApplyLevel(prefs->GetInt("sensivity"));
  }
}

// Forgets the finger, since a pointer left set here would block every later touch if its release
// never arrived.
void TouchLook::OnDisable() { pointer = -1; }

void TouchLook::OnPointerDown(const ui::PointerEventData& e) {
  // A mouse click here in a window holds the mouse for looking instead.
  if (e.pointerId == 0) {
    if (PlayerInput* input = PlayerInput::Instance.Get()) {
      input->CaptureMouse();
      if (input->MouseCaptured()) return;
    }
  }
  if (pointer >= 0) return;
  pointer = e.pointerId;
  ui::UiSpace space;
  ui::LocalRect rect;
  // Fixed at touch down for the whole drag; the floor prevents division by zero, and 1 serves when
  // the area can't be located.
  pixelsPerUnit = ui::UiLayout::Locate(Object(), space, rect) ? std::max(std::abs(space.scale.x), 1e-3f) : 1.0f;
}

void TouchLook::OnDrag(const ui::PointerEventData& e) {
  if (e.pointerId != pointer) return;
  // The vertical sign flips so that up is positive. At scale 2, a drag of 10 pixels right is 5
  // units, or 1.5 degrees at sensitivity 0.30.
  const Vec2 units = Vec2(e.delta.x, -e.delta.y) / pixelsPerUnit;
  if (auto* in = GetEngine().GetSystem<input::InputSystem>()) in->AddControlDelta(control, units * sensitivity);
}

void TouchLook::OnPointerUp(const ui::PointerEventData& e) {
  if (e.pointerId == pointer) pointer = -1;
}

}  // namespace trifront::fps
