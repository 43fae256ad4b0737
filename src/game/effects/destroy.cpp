/*
 * OnStart schedules destruction with the fixed constant, whatever the field holds.
 */
#include "game/effects/destroy.h"

namespace trifront {

TRIFRONT_REGISTER(destroy, Component) { type.Field("time", &destroy::time); }

void destroy::OnStart() { GetEngine().Destroy(Object(), kDelaySeconds); }

}  // namespace trifront
