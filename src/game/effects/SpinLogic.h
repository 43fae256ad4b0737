#pragma once
// A menu model's idle spin: about its own down axis by f_difX × i_direction × 1.1 degrees a
// frame (0.55 with the defaults), a faster spin (f_difX above 0.5) easing back to it.

#include "platform/engine/Registry.h"

namespace trifront {

class SpinLogic : public Component {
  TRIFRONT_COMPONENT(SpinLogic)
 public:
  float f_lastX = 0;
  float f_difX = 0.5f;
  float f_steps = 0;
  int i_direction = 1;
  float rotSpeed = 30;  // degrees per unit of horizontal drag

  void OnUpdate() override;
};

}  // namespace trifront
