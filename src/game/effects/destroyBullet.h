#pragma once
// Destroys its own object `dtime` seconds (game time) after it starts.

#include "platform/engine/Registry.h"

namespace trifront {

class destroyBullet : public Component {
  TRIFRONT_COMPONENT(destroyBullet)
 public:
  float dtime = 0;  // seconds

  void OnStart() override;
};

}  // namespace trifront
