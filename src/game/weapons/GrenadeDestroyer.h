#pragma once
// On grenade-related objects (the thrown grenade's leftovers, its effects): destroys its own
// object 3.5 s of game time after the object starts.

#include "platform/engine/Registry.h"

namespace trifront {

class GrenadeDestroyer : public Component {
  TRIFRONT_COMPONENT(GrenadeDestroyer)
 public:
  static constexpr float kDelaySeconds = 3.5f;

  void OnStart() override;
};

}  // namespace trifront
