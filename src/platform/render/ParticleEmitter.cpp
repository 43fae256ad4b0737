/*
 * Turns playing time into particle births in the render world's pool. Play restarts the clock and
 * births the burst, OnUpdate adds the steady rate and ends or repeats the play, and Emit births on
 * demand without touching that state. All three read their settings through Effect, so presets and
 * custom fields follow one path.
 */
#include "platform/render/ParticleEmitter.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderWorld.h"

namespace trifront::render {

TRIFRONT_REGISTER(ParticleEmitter, Component) {
  type.Field("preset", &ParticleEmitter::preset);
  type.Field("playOnEnable", &ParticleEmitter::playOnEnable);
  type.Field("loop", &ParticleEmitter::loop);
  type.Field("duration", &ParticleEmitter::duration);
  type.Field("sizeScale", &ParticleEmitter::sizeScale);
  type.Field("rateScale", &ParticleEmitter::rateScale);
  type.Field("rate", &ParticleEmitter::rate);
  type.Field("burst", &ParticleEmitter::burst);
  type.Field("lifetime", &ParticleEmitter::lifetime);
  type.Field("speed", &ParticleEmitter::speed);
  type.Field("spread", &ParticleEmitter::spread);
  type.Field("gravity", &ParticleEmitter::gravity);
  type.Field("drag", &ParticleEmitter::drag);
  type.Field("startSize", &ParticleEmitter::startSize);
  type.Field("endSize", &ParticleEmitter::endSize);
  type.Field("startColor", &ParticleEmitter::startColor);
  type.Field("endColor", &ParticleEmitter::endColor);
  type.Field("blend", &ParticleEmitter::blend);
  type.Field("stretch", &ParticleEmitter::stretch);
  type.Field("spin", &ParticleEmitter::spin);
  type.Field("radius", &ParticleEmitter::radius);
  type.Operation("Play", &ParticleEmitter::Play);
  type.Operation("Stop", &ParticleEmitter::Stop);
  type.Operation("Emit", &ParticleEmitter::Emit);
}

const ParticleEffect& ParticleEmitter::Effect() {
  if (preset != ParticlePreset::Custom) return ParticlePresets::Get(preset);
  // Copies just the ParticleSettings base of this component. It is repeated on each call, so
  // fields changed during a play take effect at the next births.
  custom.parts[0] = static_cast<const ParticleSettings&>(*this);
  custom.partCount = 1;
  return custom;
}

void ParticleEmitter::OnEnable() {
  // Only reports the value; playing still starts below.
  if (!(duration > 0)) {
    Log::Error("ParticleEmitter on '{}': duration {} s is not above 0; each play lasts one frame", Object().Path(),
               duration);
  }
  if (playOnEnable) Play();
}

// Without this, an emitter with playOnEnable off would resume its old play when enabled again.
void ParticleEmitter::OnDisable() { playing = false; }

void ParticleEmitter::Play() {
  playing = true;
  elapsed = 0;
  const ParticleEffect& effect = Effect();
  for (int i = 0; i < effect.partCount; ++i) {
    owed[i] = 0;
    // Adding 0.5 before truncating rounds to the nearest count: a burst of 5 at rateScale 0.5
    // gives 2.5, then 3. A negative scale counts as 0.
    const int burst = static_cast<int>(static_cast<float>(effect.parts[i].burst) * std::max(rateScale, 0.0f) + 0.5f);
    if (burst <= 0) continue;
    if (RenderWorld* world = RenderWorld::Of(*this)) {
      world->Particles().Emit(effect.parts[i], GetTransform().Position(), GetTransform().Forward(), burst,
                              Object().Layer(), sizeScale);
    }
  }
}

void ParticleEmitter::Stop() { playing = false; }

void ParticleEmitter::Emit(int count) {
  RenderWorld* world = RenderWorld::Of(*this);
  if (!world || count <= 0) return;
  const ParticleEffect& effect = Effect();
  for (int i = 0; i < effect.partCount; ++i) {
    world->Particles().Emit(effect.parts[i], GetTransform().Position(), GetTransform().Forward(), count,
                            Object().Layer(), sizeScale);
  }
}

void ParticleEmitter::OnUpdate() {
  if (!playing) return;
  const float dt = GetTime().deltaTime;
  elapsed += dt;
  RenderWorld* world = RenderWorld::Of(*this);
  const ParticleEffect& effect = Effect();
  // Without a render world nothing accrues in `owed`, yet the clock above still runs and the play
  // can end.
  for (int i = 0; world && i < effect.partCount; ++i) {
    // Whole particles are born and the fraction waits for the next frame. At rate 90 and dt 0.02,
    // 1.8 are owed: one is born and 0.8 stays; the next frame owes 2.6, births two and keeps 0.6.
    // Without the carry, a rate below one per frame would emit nothing.
    owed[i] += std::max(effect.parts[i].rate, 0.0f) * std::max(rateScale, 0.0f) * dt;
    const int due = static_cast<int>(owed[i]);
    if (due <= 0) continue;
    // Charged in full even if the pool births fewer because of its budget or capacity.
    owed[i] -= static_cast<float>(due);
    world->Particles().Emit(effect.parts[i], GetTransform().Position(), GetTransform().Forward(), due,
                            Object().Layer(), sizeScale);
  }
  // Tested after the births, so the last frame still emits its share. A looping play restarts at
  // 0, and time past `duration` is not carried into the next round.
  if (elapsed >= duration) {
    if (loop) {
      Play();  // bursts again each round: a looping flash or splash repeats
    } else {
      playing = false;
    }
  }
}

}  // namespace trifront::render
