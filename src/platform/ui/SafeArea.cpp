#include "platform/ui/SafeArea.h"

#include "platform/engine/Registry.h"

#include <algorithm>

TRIFRONT_ENUM(trifront::ui::SafeAreaTarget, {"Children", trifront::ui::SafeAreaTarget::Children},
              {"Self", trifront::ui::SafeAreaTarget::Self})

namespace trifront::ui {

TRIFRONT_REGISTER(SafeArea, UiBehaviour) { type.Field("applyTo", &SafeArea::applyTo); }

LocalRect SafeArea::Clip(const UiSpace& space, const LocalRect& rect, const ScreenRect& screen) {
  // Screen y runs down and local y up; a mirrored space swaps the corners, hence min and max.
  const Vec2 a = space.ToLocal({screen.xMin, screen.yMax}), b = space.ToLocal({screen.xMax, screen.yMin});
  const Vec2 lo = glm::clamp(glm::min(a, b), rect.min, rect.Max());
  const Vec2 hi = glm::clamp(glm::max(a, b), lo, rect.Max());
  return {lo, hi - lo};
}

}  // namespace trifront::ui
