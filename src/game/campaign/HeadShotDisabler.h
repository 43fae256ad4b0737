#pragma once
// On the headshot logo: the end of the logo's animation hides it.

#include "platform/engine/Registry.h"

namespace trifront {

class HeadShotDisabler : public Component {
  TRIFRONT_COMPONENT(HeadShotDisabler)
 public:
  void HideLogo();
};

}  // namespace trifront
