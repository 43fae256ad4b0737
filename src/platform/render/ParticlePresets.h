#pragma once
// The game's ready-made effects. An effect is up to three kinds of particle born together:
// an explosion is a fireball, flying debris and a rising smoke column at once.
//
//   MuzzleFlash      a short bright star and a puff of smoke along the barrel
//   ImpactSparks     hot sparks bouncing off metal
//   ImpactDust       grey dust and chips off concrete, brick and stone
//   ImpactDirt       brown earth thrown up from the ground
//   ImpactWood       splinters and pale dust off wood
//   ImpactBlood      a red spray off a soldier
//   ImpactGlass      glittering shards
//   Smoke            a slow grey column (loop it on an emitter)
//   Explosion        fireball, debris and smoke
//   WaterSplash      a crown of droplets and mist off water

#include "platform/render/ParticleSettings.h"
#include "platform/render/Surface.h"

namespace trifront::render {

enum class ParticlePreset : uint8_t {
  Custom, MuzzleFlash, ImpactSparks, ImpactDust, ImpactDirt, ImpactWood, ImpactBlood, ImpactGlass, Smoke,
  Explosion, WaterSplash
};

struct ParticleEffect {
  static constexpr int kMaxParts = 3;
  ParticleSettings parts[kMaxParts];
  int partCount = 0;
};

class ParticlePresets {
 public:
  // The effect of a preset; Custom has no parts.
  static const ParticleEffect& Get(ParticlePreset preset);
  // The impact effect of a bullet hitting a surface.
  static ParticlePreset ImpactFor(Surface surface);
};

}  // namespace trifront::render

TRIFRONT_ENUM(trifront::render::ParticlePreset, {"Custom", trifront::render::ParticlePreset::Custom},
              {"MuzzleFlash", trifront::render::ParticlePreset::MuzzleFlash},
              {"ImpactSparks", trifront::render::ParticlePreset::ImpactSparks},
              {"ImpactDust", trifront::render::ParticlePreset::ImpactDust},
              {"ImpactDirt", trifront::render::ParticlePreset::ImpactDirt},
              {"ImpactWood", trifront::render::ParticlePreset::ImpactWood},
              {"ImpactBlood", trifront::render::ParticlePreset::ImpactBlood},
              {"ImpactGlass", trifront::render::ParticlePreset::ImpactGlass},
              {"Smoke", trifront::render::ParticlePreset::Smoke},
              {"Explosion", trifront::render::ParticlePreset::Explosion},
              {"WaterSplash", trifront::render::ParticlePreset::WaterSplash})
