#pragma once
// Routes the frame's pointer, key and text events to the UI. Each pointer (the mouse, each
// finger) is followed on its own: it goes down on the handler under it (PointerHandler.h),
// drags once it has moved dragThreshold pixels, and ends with an up — and a click when it
// ends over the handler it went down on (PointerHandler.h says how touches pass on to
// handlers further up, and where the wheel goes). The mouse also hovers. Keys and text go to the
// selected control (an input field being edited); a touch elsewhere deselects it.

#include "platform/engine/Handle.h"
#include "platform/input/InputEvent.h"

#include <vector>

namespace trifront {
class Component;
class SceneObject;
}

namespace trifront::ui {

class PointerHandler;
class UiSystem;

class EventSystem {
 public:
  explicit EventSystem(UiSystem& system);

  float dragThreshold = 10;  // pixels

  void Process(const std::vector<input::InputEvent>& events);

  // The handler a touch at this screen point reaches now, or null.
  Component* HandlerAt(Vec2 point);
  // The first active, enabled pointer handler on this object or above it.
  static Component* HandlerFor(SceneObject* object);

  Component* Selected() const { return selected.Get(); }
  // Makes a control the one that takes keys and text, deselecting the one before.
  void SetSelected(Component* control);

  int PointersDown() const;

 private:
  struct Pointer {
    int id = 0;
    bool down = false;
    bool dragging = false;
    bool handedOver = false;  // the drag went to a handler further up: no click at the end
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Handle<Component> press;
    Handle<Component> hover;
  };
  Pointer& PointerFor(int id);
  void Down(Pointer& p, Vec2 position);
  void Move(Pointer& p, Vec2 position, Vec2 delta);
  void Up(Pointer& p, Vec2 position);
  void Hover(Pointer& p);
  void Scroll(Vec2 position, Vec2 steps);

  UiSystem& system;
  std::vector<Pointer> pointers;
  Handle<Component> selected;
};

}  // namespace trifront::ui
