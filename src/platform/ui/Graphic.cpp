/*
 * Registers the fields that graphics have in common and combines the colour factors into the one
 * drawn.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Registry.h"

namespace trifront::ui {

TRIFRONT_REGISTER(Graphic, UiBehaviour) {
  type.Field("color", &Graphic::color);
  type.Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::FinalColor(float groupAlpha) const {
  Color c = Multiply(color, tint);
  // Alphas multiply: 0.8 with tint 1, fade 0.5 and group 0.5 gives 0.2.
  c.a *= fadeAlpha * groupAlpha;
  return c;
}

}  // namespace trifront::ui
