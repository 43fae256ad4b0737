#pragma once
// The quality presets a player chooses in settings, and the frame-rate cap. Both are kept in
// the profile under the keys below and applied by the RenderSystem.
//
//   Low     no shadows, a third of the particles, few decals: old phones, long battery
//   Medium  one shadow cascade with hard edges, most particles
//   High    two shadow cascades (near and far), soft edges, every particle

#include <cstdint>
#include <optional>

namespace trifront::render {

enum class RenderQuality : uint8_t { Low, Medium, High };

struct QualityPreset {
  int shadowCascades;     // 0, 1 or 2
  int shadowMapSize;      // texels a side of one cascade
  bool softShadows;       // nine filtered taps instead of one
  float particleBudget;   // fraction of every particle count that is born [0, 1]
  int decalLimit;         // decals kept at once
};

// Profile keys (ints). Stored values outside the choices are logged and the default is used.
inline constexpr char kQualityKey[] = "graphicsQuality";  // 0 low, 1 medium, 2 high
inline constexpr char kFrameRateKey[] = "frameRateCap";   // frames a second: 30, 60, or 0 for no cap
inline constexpr RenderQuality kDefaultQuality = RenderQuality::High;
inline constexpr int kDefaultFrameRate = 60;

const QualityPreset& PresetOf(RenderQuality quality);
// The quality stored as `value`, or nullopt when it is no quality.
std::optional<RenderQuality> QualityFromInt(int value);
// True for the caps a player can choose: 30, 60 and 0 (none).
bool IsFrameRateChoice(int framesPerSecond);

}  // namespace trifront::render
