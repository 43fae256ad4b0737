/*
 * Turns impacts, muzzle flashes and blasts into particles and decals. Impact picks its puff and
 * bullet hole through LookOf; each of the three effects asks the engine for the renderer on every
 * call and shows nothing without one.
 */
#include "platform/fps/ImpactEffects.h"

#include "platform/engine/Engine.h"
#include "platform/render/DecalPool.h"
#include "platform/render/ParticlePool.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>

namespace trifront::fps {

namespace {
using render::DecalKind;
using render::ParticlePreset;

struct Look {
  ParticlePreset puff;
  bool hole;
};

Look LookOf(int surface) {
  switch (surface) {
    case kSurfaceFlesh: return {ParticlePreset::ImpactBlood, false};
    case kSurfaceMetal: return {ParticlePreset::ImpactSparks, true};
    case kSurfaceWood: return {ParticlePreset::ImpactWood, true};
    case kSurfaceGlass: return {ParticlePreset::ImpactGlass, true};
    case kSurfaceWater: return {ParticlePreset::WaterSplash, false};
    case kSurfaceFoliage: return {ParticlePreset::ImpactDirt, false};
    case kSurfaceDirt:
    case kSurfaceMud:
    case kSurfaceSand: return {ParticlePreset::ImpactDirt, true};
    // Concrete, brick and unlisted numbers share the dust puff and can keep a hole.
    default: return {ParticlePreset::ImpactDust, true};
  }
}
}  // namespace

void ImpactEffects::Impact(const Vec3& point, const Vec3& normal, int surface, bool lasting) {
  // Counted before the renderer is looked up, so impacts rises without one, while holes rises only
  // when a decal is placed.
  ++impacts;
  auto* render = engine.GetSystem<render::RenderSystem>();
  if (!render) return;
  const Look look = LookOf(surface);
  render->Particles().Play(look.puff, point, normal);
  if (look.hole && lasting) {
    render->Decals().Place(DecalKind::BulletHole, point, normal);
    ++holes;
  }
}

void ImpactEffects::MuzzleFlash(const Vec3& point, const Vec3& direction, int layer, float size) {
  if (auto* render = engine.GetSystem<render::RenderSystem>()) {
    render->Particles().Play(ParticlePreset::MuzzleFlash, point, direction, layer, std::max(size, 0.01f));
  }
}

void ImpactEffects::Blast(const Vec3& centre, float radius, bool scorch, const Vec3& groundPoint,
                          const Vec3& groundNormal) {
  auto* render = engine.GetSystem<render::RenderSystem>();
  if (!render) return;
  // The fireball's scale is a sixth of the radius within limits: 3 metres gives 0.5, and 12 metres
  // or more stays at 2. The scorch takes 0.45 of the radius, so 3 metres gives 1.35.
  render->Particles().Play(ParticlePreset::Explosion, centre, {0, 1, 0}, 0, std::clamp(radius / 6, 0.4f, 2.0f));
  if (scorch) render->Decals().Place(DecalKind::Scorch, groundPoint, groundNormal, std::clamp(radius * 0.45f, 0.8f, 4.0f));
}

}  // namespace trifront::fps
