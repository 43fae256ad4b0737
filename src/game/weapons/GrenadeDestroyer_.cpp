/*
 * Registers the derived type and its field; the behaviour is inherited.
 */
#include "game/weapons/GrenadeDestroyer_.h"

namespace trifront {

TRIFRONT_REGISTER(GrenadeDestroyer_, GrenadeDestroyer) { type.Field("destroyTimer", &GrenadeDestroyer_::destroyTimer); }

}  // namespace trifront
