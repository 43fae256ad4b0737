/*
 * OnStart passes the registered delay straight to the engine's timed destruction.
 */
#include "game/effects/destroyBullet.h"

namespace trifront {

TRIFRONT_REGISTER(destroyBullet, Component) { type.Field("dtime", &destroyBullet::dtime); }

void destroyBullet::OnStart() { GetEngine().Destroy(Object(), dtime); }

}  // namespace trifront
