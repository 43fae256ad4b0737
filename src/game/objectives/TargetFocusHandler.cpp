/*
 * Registers the caption references and the FadeIn event by name, with no behaviour.
 */
#include "game/objectives/TargetFocusHandler.h"

#include "platform/ui/Text.h"

namespace trifront {

TRIFRONT_REGISTER(TargetFocusHandler, Component) {
  TRIFRONT_FIELDS(t1Text, t2Text, t3Text, t1Bg, t2Bg, t3Bg);
  TRIFRONT_OPERATIONS(FadeIn);
}

}  // namespace trifront
