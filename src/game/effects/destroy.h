#pragma once
// Destroys its own object 10 seconds (game time) after it starts. `time` is kept for scenes
// that set it; the delay is always 10 s.

#include "platform/engine/Registry.h"

namespace trifront {

class destroy : public Component {
  TRIFRONT_COMPONENT(destroy)
 public:
  static constexpr float kDelaySeconds = 10;
  float time = 10;  // seconds; not used

  void OnStart() override;
};

}  // namespace trifront
