/*
 * Turns a quality level into its numbers and checks the ints that settings may hold.
 */
#include "platform/render/RenderQuality.h"

namespace trifront::render {

const QualityPreset& PresetOf(RenderQuality quality) {
  // Rows follow the order of RenderQuality, which indexes them.
  static constexpr QualityPreset kPresets[] = {
      {0, 1024, false, 0.35f, 32},
      {1, 1024, false, 0.7f, 96},
      {2, 1024, true, 1.0f, 256},
  };
  const auto i = static_cast<size_t>(quality);
  // A value outside the enum gets the High row.
  return kPresets[i < 3 ? i : 2];
}

std::optional<RenderQuality> QualityFromInt(int value) {
  if (value < 0 || value > 2) return std::nullopt;
  return static_cast<RenderQuality>(value);
}

bool IsFrameRateChoice(int framesPerSecond) { return framesPerSecond == 0 || framesPerSecond == 30 || framesPerSecond == 60; }

}  // namespace trifront::render
