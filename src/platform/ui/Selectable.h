#pragma once
// The base of the controls (button, toggle, slider, input field): whether it reacts, and
// the colour tint of its state on its target graphic (the graphic on its own object when
// none is set). States: disabled when not interactable (also through a canvas group or
// when the component is disabled), else pressed while any pointer holds it, else highlighted
// while the mouse is over it, else normal.

#include "platform/engine/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"

#include <cstdint>

namespace trifront::ui {

enum class Transition { None, ColorTint };

class Selectable : public UiBehaviour, public PointerHandler {
  TRIFRONT_COMPONENT(Selectable)
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Handle<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;  // [1, 5]

  Role UiRole() const override { return Role::Control; }

  // Interactable, enabled on an active object, and allowed by every canvas group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressCount > 0; }
  bool IsHighlighted() const { return hovered || navFocus; }
  // The keyboard and pad focus (FocusNavigator), shown as highlighted.
  bool HasNavFocus() const { return navFocus; }
  void SetNavFocus(bool on) { navFocus = on; }
  // The focused control was activated with the Submit action: what a tap would do.
  virtual void OnSubmit() {}
  // A navigation move while it has the focus, in screen directions (+y down). True when the
  // control used it itself (a slider steps its value), so the focus stays.
  virtual bool OnNavigate(Vec2) { return false; }
  Graphic* TargetGraphic() const;

  void OnLayout(LayoutPass& pass) override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerEnter(const PointerEventData&) override { hovered = true; }
  void OnPointerExit(const PointerEventData&) override { hovered = false; }

 protected:
  // Whether this pointer, now holding it, went down while it was interactable.
  bool Accepted(int pointerId) const { return (acceptedPointers >> Bit(pointerId)) & 1u; }
  bool AnyAccepted() const { return acceptedPointers != 0; }
  // For OnPointerClick, which follows the up of the same pointer: whether that pointer went
  // down while interactable and the control still is. Answers once per click.
  bool TakeClick();

 private:
  static unsigned Bit(int pointerId) { return static_cast<unsigned>(pointerId) & 63u; }

  int pressCount = 0;
  uint64_t acceptedPointers = 0;
  bool hovered = false;
  bool navFocus = false;
  bool clickArmed = false;
};

}  // namespace trifront::ui
