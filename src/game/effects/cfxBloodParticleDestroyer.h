#pragma once
// Destroys its own object (a blood burst) half a second after it starts.

#include "platform/engine/Registry.h"

namespace trifront {

class cfxBloodParticleDestroyer : public Component {
  TRIFRONT_COMPONENT(cfxBloodParticleDestroyer)
 public:
  static constexpr float kDelaySeconds = 0.5f;

  void OnStart() override;
};

}  // namespace trifront
