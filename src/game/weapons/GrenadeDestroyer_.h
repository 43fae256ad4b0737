#pragma once
// The second kind of grenade clean-up that scenes place: the same 3.5 s timed destroy.
// destroyTimer is kept for scenes that set it; the delay is always 3.5 s.

#include "game/weapons/GrenadeDestroyer.h"

namespace trifront {

class GrenadeDestroyer_ : public GrenadeDestroyer {
  TRIFRONT_COMPONENT(GrenadeDestroyer_)
 public:
  float destroyTimer = 3.5f;  // seconds; not read
};

}  // namespace trifront
