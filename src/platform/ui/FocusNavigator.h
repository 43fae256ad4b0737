#pragma once
// Keyboard and pad focus between the controls on screen. The navigation actions
// (input/ActionNames.h) move it: NavigateNext and NavigatePrevious (Tab, Shift+Tab) in reading
// order, top to bottom and left to right, wrapping around; NavigateUp, Down, Left and Right
// (arrows, d-pad) to the nearest control that way, if any, unless the focused control uses
// the move itself (a slider steps its value along its own direction). Submit (Enter, pad A) activates the
// focused control as a tap would. The first navigation with nothing focused focuses the
// first control (the last for NavigatePrevious). A touch, or editing text, drops the focus
// so that it never shows where the player is using their fingers.
//
// A control can take focus while it is interactable and a touch at its centre would reach
// it (nothing covers it). Back is left to the screens: they read it themselves.

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/input/InputEvent.h"

#include <vector>

namespace trifront::input {
class InputSystem;
}

namespace trifront::ui {

class Selectable;
class UiSystem;

class FocusNavigator {
 public:
  explicit FocusNavigator(UiSystem& system) : system(system) {}

  // After the frame's pointer events have been routed.
  void Update(const input::InputSystem& input, const std::vector<input::InputEvent>& events);

  Selectable* Focused() const;
  // Moves the focus (null drops it).
  void SetFocused(Selectable* control);

 private:
  struct Candidate {
    Selectable* control = nullptr;
    Vec2 centre{0, 0};  // screen pixels
  };
  void Collect();
  Selectable* Step(int by) const;  // in reading order
  Selectable* Toward(Vec2 direction) const;

  UiSystem& system;
  Handle<Selectable> focused;
  std::vector<Candidate> candidates;  // scratch, filled when navigating
};

}  // namespace trifront::ui
