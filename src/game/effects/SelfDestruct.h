#pragma once
// Destroys its own object once game time reaches `dieTime`, `lifeTime` seconds after it starts.

#include "platform/engine/Registry.h"

namespace trifront {

class SelfDestruct : public Component {
  TRIFRONT_COMPONENT(SelfDestruct)
 public:
  float lifeTime = 0;  // seconds
  float dieTime = 0;   // game time, seconds; set when it starts

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace trifront
