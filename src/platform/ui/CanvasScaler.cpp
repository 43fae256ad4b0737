/*
 * Turns a screen size into pixels per canvas unit, from a fixed factor or from the ratios of the
 * screen to the reference resolution, with 1 as the fallback for sizes and factors that are not
 * positive.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/engine/Registry.h"

#include <algorithm>
#include <cmath>

TRIFRONT_ENUM(trifront::ui::ScaleMode, {"ConstantPixelSize", trifront::ui::ScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", trifront::ui::ScaleMode::ScaleWithScreenSize})
TRIFRONT_ENUM(trifront::ui::ScreenMatchMode, {"MatchWidthOrHeight", trifront::ui::ScreenMatchMode::MatchWidthOrHeight},
              {"Expand", trifront::ui::ScreenMatchMode::Expand}, {"Shrink", trifront::ui::ScreenMatchMode::Shrink})

namespace trifront::ui {

TRIFRONT_REGISTER(CanvasScaler, UiBehaviour) {
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  type.Field("referenceResolution", &CanvasScaler::referenceResolution);
  type.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
  type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  type.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  // Written as a negated test so that a NaN, which fails every comparison, also ends in the
  // fallback.
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
  const float byWidth = screen.x / referenceResolution.x, byHeight = screen.y / referenceResolution.y;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(byWidth);
  const float logHeight = std::log2(byHeight);
  // For a 3840x1080 screen and a 1920x1080 reference the ratios are 2 and 1, their logs 1 and 0. A
  // match of 0.5 gives 2^0.5, about 1.41, where a plain average would give 1.5.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace trifront::ui
