/*
 * Registers a component with no fields, operations or behaviour.
 */
#include "game/audio/playerDeathVO.h"

namespace trifront {

TRIFRONT_REGISTER(playerDeathVO, Component) {}

}  // namespace trifront
