/*
 * Registers the component's name with no fields or operations.
 */
#include "game/effects/destroyObj.h"

namespace trifront {

TRIFRONT_REGISTER(destroyObj, Component) {}

}  // namespace trifront
