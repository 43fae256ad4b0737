/*
 * Queues one delayed destroy at the start; nothing runs per frame.
 */
#include "game/weapons/GrenadeDestroyer.h"

namespace trifront {

TRIFRONT_REGISTER(GrenadeDestroyer, Component) {}

void GrenadeDestroyer::OnStart() { GetEngine().Destroy(Object(), kDelaySeconds); }

}  // namespace trifront
