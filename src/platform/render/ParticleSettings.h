#pragma once
// How one kind of particle is born, moves and looks over its life. Emitters and the presets
// hand these to the particle pool; each particle copies what it needs at birth, so an
// emitter may change or go away while its particles live on.

#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

#include <cstdint>

namespace trifront::render {

// Alpha: drawn back to front over the scene (smoke, dust). Additive: adds light and needs no
// order (fire, sparks, muzzle flashes).
enum class ParticleBlend : uint8_t { Alpha, Additive };

struct ParticleSettings {
  float rate = 10;             // particles a second while playing [>= 0]
  int burst = 0;               // particles at once each time it starts playing [>= 0]
  Vec2 lifetime{1, 1};         // seconds, least and most [> 0]
  Vec2 speed{1, 2};            // metres a second along the emission direction, least and most [>= 0]
  float spread = 15;           // degrees off the emission direction, at most [0, 180]
  float gravity = 0;           // metres a second squared pulling down; negative rises (smoke)
  float drag = 0;              // fraction of the speed lost a second [>= 0]
  float startSize = 0.2f;      // metres across at birth [>= 0]
  float endSize = 0.4f;        // metres across at death [>= 0]
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};  // the colour and opacity blend towards it over the life
  ParticleBlend blend = ParticleBlend::Alpha;
  float stretch = 0;           // seconds: drawn stretched along its velocity by speed x stretch metres (sparks)
  float spin = 0;              // degrees a second, each particle turning at random up to this either way
  float radius = 0;            // metres: births are scattered within a ball of this radius
};

}  // namespace trifront::render

TRIFRONT_ENUM(trifront::render::ParticleBlend, {"Alpha", trifront::render::ParticleBlend::Alpha},
              {"Additive", trifront::render::ParticleBlend::Additive})
