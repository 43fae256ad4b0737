/*
 * Follows the pointers holding a control and turns its state into a tint on the target graphic at
 * layout. A press is counted even while the control is off, but only one begun while interactable
 * is marked accepted, and a click depends on that mark: down sets it, up moves it to clickArmed,
 * TakeClick spends it.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Registry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutPass.h"

#include <algorithm>

TRIFRONT_ENUM(trifront::ui::Transition, {"None", trifront::ui::Transition::None},
              {"ColorTint", trifront::ui::Transition::ColorTint})

namespace trifront::ui {

TRIFRONT_REGISTER(Selectable, UiBehaviour) {
  type.Field("interactable", &Selectable::interactable);
  type.Field("transition", &Selectable::transition);
  type.Field("targetGraphic", &Selectable::targetGraphic);
  type.Field("normalColor", &Selectable::normalColor);
  type.Field("highlightedColor", &Selectable::highlightedColor);
  type.Field("pressedColor", &Selectable::pressedColor);
  type.Field("disabledColor", &Selectable::disabledColor);
  type.Field("colorMultiplier", &Selectable::colorMultiplier);
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowInteraction(Object());
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return Find<Graphic>(Object());
}

void Selectable::OnLayout(LayoutPass& pass) {
  if (transition != Transition::ColorTint) return;
  Graphic* g = TargetGraphic();
  if (!g) return;
  const bool on = interactable && pass.GroupsInteractable();
  const Color& state = !on ? disabledColor : pressCount > 0 ? pressedColor : IsHighlighted() ? highlightedColor : normalColor;
  // Each channel stops at 1: a multiplier of 2 lifts 0.78 to 1.56, which is cut to 1.
  const float k = std::clamp(colorMultiplier, 1.0f, 5.0f);
  g->CrossFadeColor({std::min(1.0f, state.r * k), std::min(1.0f, state.g * k), std::min(1.0f, state.b * k),
                     std::min(1.0f, state.a * k)});
}

void Selectable::OnDisable() {
  // Drops all holds, so an up that arrives after disabling finds no accepted bit and arms no
  // click.
  pressCount = 0;
  acceptedPointers = 0;
  hovered = false;
  navFocus = false;
  clickArmed = false;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  ++pressCount;
  // Ids share the 64 bits modulo 64, so 64 would use the bit of 0.
  if (IsInteractable()) acceptedPointers |= uint64_t{1} << Bit(e.pointerId);
}

bool Selectable::TakeClick() {
  const bool armed = clickArmed;
  clickArmed = false;
  return armed && IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  // Must come before the bit is cleared below, or no click would ever be armed.
  clickArmed = Accepted(e.pointerId);
  pressCount = std::max(0, pressCount - 1);
  acceptedPointers &= ~(uint64_t{1} << Bit(e.pointerId));
}

}  // namespace trifront::ui
