/*
 * OnStart hands the engine a delayed destruction, so no update is needed.
 */
#include "game/effects/cfxBloodParticleDestroyer.h"

namespace trifront {

TRIFRONT_REGISTER(cfxBloodParticleDestroyer, Component) {}

void cfxBloodParticleDestroyer::OnStart() { GetEngine().Destroy(Object(), kDelaySeconds); }

}  // namespace trifront
