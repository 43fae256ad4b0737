#pragma once
// Hides its own object `time` seconds (game time) after each time it is shown.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

namespace trifront {

class AutoDisabler : public Component {
  TRIFRONT_COMPONENT(AutoDisabler)
 public:
  float time = 2;  // seconds

  void OnEnable() override;

 private:
  Sequence HideLater();
};

}  // namespace trifront
