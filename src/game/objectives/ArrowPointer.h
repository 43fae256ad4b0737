#pragma once
// Shows the waypoint arrow on the HUD. The route turns the arrow object about its z axis
// (NavigationManager); UI rectangles are not drawn turned, so this places the arrow's marker
// on a dial, `radius` canvas units out from its centre in the direction the arrow points
// (straight up for a waypoint dead ahead).

#include "platform/engine/Registry.h"

namespace trifront {

namespace ui {
class RectTransform;
}

class ArrowPointer : public Component {
  TRIFRONT_COMPONENT(ArrowPointer)
 public:
  Handle<ui::RectTransform> pointer;  // the marker, a child of the dial
  float radius = 40;                  // canvas units

  // The on-screen direction (x right, y up) of an arrow turned by `rotation`.
  static Vec2 Direction(const Quat& rotation);

  void OnLateUpdate() override;
};

}  // namespace trifront
