#pragma once
// The base of every UI component. The layout pass walks each canvas's tree once a frame
// (and again before routing touches) and calls OnLayout on every active, enabled UI
// behaviour before it places the object's children, so controls can drive the rectangles,
// tints and texts of their parts from their fields: a field written directly shows at the
// next pass.

#include "platform/engine/Registry.h"

namespace trifront::ui {

class LayoutPass;

class UiBehaviour : public Component {
  TRIFRONT_COMPONENT(UiBehaviour)
 public:
  // What the layout pass looks for on an object; one cast per component finds it.
  enum class Role { Rect, Canvas, Scaler, Group, Graphic, Control, SafeArea };
  virtual Role UiRole() const = 0;

  virtual void OnLayout(LayoutPass&) {}

  // A component of a UI class T on an object (the first, not being destroyed), found by its
  // registered type rather than dynamic_cast: the layout pass asks this of every object.
  template <class T>
  static T* Find(const SceneObject& object) {
    for (const auto& c : object.Components()) {
      if (!c->IsDestroying() && c->Type().IsA(T::StaticType())) return static_cast<T*>(c.get());
    }
    return nullptr;
  }
  // The UI behaviour a component is, or null.
  static UiBehaviour* As(Component& c) {
    return c.Type().IsA(StaticType()) ? static_cast<UiBehaviour*>(&c) : nullptr;
  }
};

}  // namespace trifront::ui
