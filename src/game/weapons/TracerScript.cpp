/*
 * Hands its object to the engine's delayed destroy once, needing no update.
 */
#include "game/weapons/TracerScript.h"

namespace trifront {

TRIFRONT_REGISTER(TracerScript, Component) { type.Field("despawnTime", &TracerScript::despawnTime); }

void TracerScript::OnStart() { GetEngine().Destroy(Object(), despawnTime); }

}  // namespace trifront
