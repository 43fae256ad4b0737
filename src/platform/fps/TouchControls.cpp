/*
 * Shows or hides the on-screen controls from the frame's input events and mirrors their layout for
 * left-handed use. OnStart and SetLeftHanded both compare the wanted side with the mirrored flag,
 * so the layout flips only on a real change. Visibility goes through Show, which changes the
 * canvas group's alpha and leaves the objects active.
 */
#include "platform/fps/TouchControls.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PrefsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(TouchControls, ui::UiBehaviour) {
  type.Field("autoHide", &TouchControls::autoHide);
  type.Field("leftHanded", &TouchControls::leftHanded);
  type.Operation("SetLeftHanded", &TouchControls::SetLeftHanded);
}

void TouchControls::OnStart() {
  // Without a stored flag the leftHanded field stands; a stored value other than 1 means
  // right-handed.
  if (const auto* prefs = GetEngine().GetService<PrefsStore>(); prefs && prefs->HasKey("LeftHandedControls")) {
    leftHanded = prefs->GetInt("LeftHandedControls") == 1;
  }
  if (leftHanded != mirrored) Mirror();
}

void TouchControls::SetLeftHanded(bool on) {
  leftHanded = on;
  if (leftHanded != mirrored) Mirror();
}

void TouchControls::Mirror() {
  mirrored = !mirrored;
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    auto* rect = Object().Child(i)->GetComponent<ui::RectTransform>();
    if (!rect) continue;
    // Kept because anchorMin is overwritten before anchorMax needs it. Anchors 0.1 to 0.3 become
    // 0.7 to 0.9, and a position of 40 becomes -40. Mirroring twice restores the layout.
    const float minX = rect->anchorMin.x;
    rect->anchorMin.x = 1 - rect->anchorMax.x;
    rect->anchorMax.x = 1 - minX;
    rect->pivot.x = 1 - rect->pivot.x;
    rect->anchoredPosition.x = -rect->anchoredPosition.x;
  }
}

void TouchControls::Show(bool on) {
  if (shown == on) return;
  shown = on;
  if (auto* group = GetComponent<ui::CanvasGroup>()) group->alpha = on ? 1.0f : 0.0f;
}

void TouchControls::OnUpdate() {
  const auto* input = GetEngine().GetSystem<input::InputSystem>();
  if (!input || !autoHide) return;
  // The held mouse looks: the touch controls make way.
  if (const auto* r = GetEngine().GetSystem<render::RenderSystem>(); r && r->MouseCaptured()) Show(false);
  using Type = input::InputEvent::Type;
  for (const auto& e : input->FrameEvents()) {
    switch (e.type) {
      case Type::PointerDown:
        // Events are handled in order, so the last one that matters in a frame decides.
        if (!e.captured) Show(true);  // a touch (or a click, the desktop's touch)
        break;
      case Type::KeyDown:
      case Type::PadButtonDown:
      case Type::Wheel:
        if (!e.repeat) Show(false);
        break;
      case Type::PadAxis:
        // Small stick movement, such as 0.2 of drift, does not hide the controls.
        if (std::fabs(e.value) > 0.5f) Show(false);
        break;
      default:
        break;
    }
  }
}

}  // namespace trifront::fps
