#include "platform/ui/CanvasScaler.h"

#include "platform/engine/Registry.h"

#include <algorithm>
#include <cmath>

TRIFRONT_ENUM(trifront::ui::ScaleMode, {"ConstantPixelSize", trifront::ui::ScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", trifront::ui::ScaleMode::ScaleWithScreenSize})

namespace trifront::ui {

TRIFRONT_REGISTER(CanvasScaler, UiBehaviour) {
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  type.Field("referenceResolution", &CanvasScaler::referenceResolution);
  type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  type.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace trifront::ui
