/*
 * Registers a component type that has no fields, operations or callbacks.
 */
#include "game/services/AchievementsManagersScript.h"

namespace trifront {

TRIFRONT_REGISTER(AchievementsManagersScript, Component) {}

}  // namespace trifront
