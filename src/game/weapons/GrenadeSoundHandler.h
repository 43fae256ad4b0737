#pragma once
// The throw sound's trigger, for scene events: asks the mission's sound handler (tagged
// "GP_SoundManager") to play the grenade-throw effect.

#include "platform/engine/Registry.h"

namespace trifront {

class GrenadeSoundHandler : public Component {
  TRIFRONT_COMPONENT(GrenadeSoundHandler)
 public:
  void ThrowGrenadeEffect();
};

}  // namespace trifront
