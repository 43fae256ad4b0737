#include "platform/fps/ImpactEffects.h"

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

namespace {
constexpr int kIgnoreRaycastLayer = 2;
constexpr float kDecalSize = 0.11f;     // metres across
constexpr float kDecalLift = 0.004f;    // metres off the surface, against z-fighting
}  // namespace

ObjectHandle ImpactEffects::Make(const char* name, const char* mesh, const char* material) {
  SceneObject& o = engine.ActiveScene()->CreateObject(name);
  o.SetLayer(kIgnoreRaycastLayer);
  auto& r = o.AddComponent<render::MeshRenderer>();
  r.mesh.name = mesh;
  r.material.name = material;
  o.SetActive(false);
  return ObjectHandle(&o);
}

bool ImpactEffects::Ready() {
  const Scene* scene = engine.ActiveScene();
  if (!scene) return false;
  if (home == scene) return true;
  home = scene;
  for (auto& p : puffs) p = Puff{Make("Impact Puff", "Sphere", "Glow"), 0, 0, 0};
  for (auto& d : decals) d = Make("Bullet Hole", "Quad", "Black");
  nextPuff = nextDecal = decalsUsed = 0;
  return true;
}

void ImpactEffects::StartPuff(const Vec3& point, float radius, Color color, const char* material, float seconds) {
  if (!Ready()) return;
  Puff& p = puffs[nextPuff];
  nextPuff = (nextPuff + 1) % kPuffs;
  SceneObject* o = p.object.Get();
  if (!o) return;
  p.age = 0;
  p.life = std::max(seconds, 0.01f);
  p.radius = radius;
  auto* r = o->GetComponent<render::MeshRenderer>();
  r->material.name = material;
  r->color = color;
  o->GetTransform().SetPosition(point);
  o->GetTransform().SetLocalScale(Vec3(radius * 2));
  o->SetActive(true);
}

void ImpactEffects::Impact(const Vec3& point, const Vec3& normal, int surface) {
  const Vec3 n = glm::length(normal) > 1e-4f ? glm::normalize(normal) : Vec3(0, 1, 0);
  const Vec3 lifted = point + n * 0.03f;
  if (surface == kSurfaceFlesh) {
    StartPuff(lifted, 0.09f, {0.7f, 0.05f, 0.04f, 0.9f}, "Red", 0.12f);
    return;  // no hole in a body
  }
  if (surface == kSurfaceWater) {
    StartPuff(lifted, 0.12f, {0.8f, 0.9f, 1, 0.6f}, "White", 0.2f);
    return;
  }
  if (surface == kSurfaceMetal) {
    StartPuff(lifted, 0.06f, {1, 0.85f, 0.4f, 1}, "Muzzle", 0.07f);
  } else {
    StartPuff(lifted, 0.08f, {0.75f, 0.7f, 0.6f, 0.8f}, "Grey", 0.15f);
  }
  if (!Ready()) return;
  SceneObject* d = decals[nextDecal].Get();
  nextDecal = (nextDecal + 1) % kDecals;
  decalsUsed = std::min(decalsUsed + 1, kDecals);
  if (!d) return;
  // A quad shows its -Z face: turn +Z into the surface.
  const Vec3 up = std::fabs(n.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  d->GetTransform().SetPositionAndRotation(point + n * kDecalLift, math::LookRotation(-n, up));
  d->GetTransform().SetLocalScale(Vec3(kDecalSize, kDecalSize, 1));
  d->GetComponent<render::MeshRenderer>()->color = surface == kSurfaceGlass ? Color{0.8f, 0.9f, 1, 0.7f}
                                                                           : Color{0.08f, 0.07f, 0.06f, 0.85f};
  d->SetActive(true);
}

void ImpactEffects::Flash(const Vec3& point, float radius, Color color, float seconds) {
  StartPuff(point, radius, color, "Muzzle", seconds);
}

void ImpactEffects::Update(float deltaSeconds) {
  if (home != engine.ActiveScene()) return;
  for (auto& p : puffs) {
    SceneObject* o = p.object.Get();
    if (!o || !o->ActiveSelf()) continue;
    p.age += deltaSeconds;
    if (p.age >= p.life) {
      o->SetActive(false);
      continue;
    }
    const float k = 1 - p.age / p.life;
    o->GetTransform().SetLocalScale(Vec3(p.radius * 2 * (0.4f + 0.6f * k)));
  }
}

void ImpactEffects::Forget(const Scene& scene) {
  if (home != &scene) return;
  home = nullptr;
  puffs = {};
  decals = {};
  decalsUsed = 0;
}

size_t ImpactEffects::DecalsShown() const { return decalsUsed; }

}  // namespace trifront::fps
