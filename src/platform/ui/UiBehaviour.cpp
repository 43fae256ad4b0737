/*
 * Registers the common base type, which has no fields of its own.
 */
#include "platform/ui/UiBehaviour.h"

#include "platform/engine/Registry.h"

namespace trifront::ui {

TRIFRONT_REGISTER(UiBehaviour, Component) {}

}  // namespace trifront::ui
