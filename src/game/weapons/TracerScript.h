#pragma once
// A tracer: removes itself despawnTime seconds of game time after it starts. Tracers are
// copies of one template, so the engine's pool hands the same few out again shot after shot;
// the removal is the engine's timed destroy, which keeps a steady firefight free of
// allocations (a sequence per tracer would not).

#include "platform/engine/Registry.h"

namespace trifront {

class TracerScript : public Component {
  TRIFRONT_COMPONENT(TracerScript)
 public:
  float despawnTime = 0.05f;  // seconds

  void OnStart() override;
};

}  // namespace trifront
