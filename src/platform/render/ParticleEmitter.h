#pragma once
// Emits particles from its object's position along its forward (+Z) into the render world's
// particle pool. With a preset, the preset's look and counts are used and the particle
// fields below it are ignored; `sizeScale` and `rateScale` still scale them. Particles are
// drawn by the cameras that draw the emitter's layer, so an emitter on the first-person
// weapon's layer (a muzzle flash) is drawn with the weapon.
//
// Playing: Play() births the burst and then `rate` a second; after `duration` seconds a
// looping emitter plays again (its burst once more) until Stop(), any other stops. Particles already born live out their
// lifetime either way, and outlive the emitter's object.

#include "platform/engine/Registry.h"
#include "platform/render/ParticlePresets.h"

namespace trifront::render {

// The particle fields (rate, burst, lifetime, ...) are ParticleSettings', named alike in content.
class ParticleEmitter : public Component, public ParticleSettings {
  TRIFRONT_COMPONENT(ParticleEmitter)
 public:
  ParticlePreset preset = ParticlePreset::Custom;
  bool playOnEnable = true;
  bool loop = true;
  float duration = 1;      // seconds a play lasts; a looping one then starts again [> 0]
  float sizeScale = 1;     // multiplies every particle's size [> 0]
  float rateScale = 1;     // multiplies the rate and the burst [>= 0]

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  void Play();
  void Stop();
  // Births `count` particles of every part now, playing or not.
  void Emit(int count);
  bool IsPlaying() const { return playing; }

 private:
  const ParticleEffect& Effect();
  ParticleEffect custom;                        // a Custom emitter's own one part
  float elapsed = 0;                             // seconds since Play
  float owed[ParticleEffect::kMaxParts] = {};    // particles due by rate, not yet born
  bool playing = false;
};

}  // namespace trifront::render
