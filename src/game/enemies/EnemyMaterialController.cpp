/*
 * Registers a component type with no fields and no operations.
 */
#include "game/enemies/EnemyMaterialController.h"

namespace trifront {

TRIFRONT_REGISTER(EnemyMaterialController, Component) {}

}  // namespace trifront
