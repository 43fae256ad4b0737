#pragma once
// A pulse: 0.1 s after it starts the object jumps to 1.59 times its size, `speed` seconds
// later back to 1, and so on for as long as it lives.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

namespace trifront {

class scalingScript : public Component {
  TRIFRONT_COMPONENT(scalingScript)
 public:
  static constexpr float kLarge = 1.589763f;
  float speed = 0;  // seconds between the two scale steps

  void OnStart() override;

 private:
  Sequence Pulse();
};

}  // namespace trifront
