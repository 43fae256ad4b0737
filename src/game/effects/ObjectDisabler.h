#pragma once
// `disableTime` seconds after each time it is shown, hides (isDiable) or destroys its object.

#include "platform/engine/Registry.h"

namespace trifront {

class ObjectDisabler : public Component {
  TRIFRONT_COMPONENT(ObjectDisabler)
 public:
  float disableTime = 2;  // seconds
  bool isDiable = false;  // hide instead of destroy

  void OnEnable() override;
  void ObjectDisablerMethod();
};

}  // namespace trifront
