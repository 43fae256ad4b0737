/*
 * Hooks into the weapon handler's shot callback at start; from then on Shot filters what arrives
 * by weapon kind, shot count and length, and spawns a stretched copy for what is left.
 */
#include "game/weapons/TracerSpawner.h"

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"

namespace trifront {

TRIFRONT_REGISTER(TracerSpawner, Component) {
  type.Field("tracer", &TracerSpawner::tracer);
  type.Field("everyShot", &TracerSpawner::everyShot);
  type.Field("minDistance", &TracerSpawner::minDistance);
  type.Field("width", &TracerSpawner::width);
  type.Field("prewarm", &TracerSpawner::prewarm);
}

void TracerSpawner::OnStart() {
  SceneObject* prototype = tracer.Get();
  if (!prototype) {
    Log::Error("tracers '{}': no tracer template", Object().Path());
    return;
  }
  // Shot uses everyShot as a divisor, so a zero must be replaced before the hook is in place.
  if (everyShot < 1) {
    Log::Error("tracers '{}': everyShot {} is below 1; every shot gets one", Object().Path(), everyShot);
    everyShot = 1;
  }
  if (prewarm > 0) GetEngine().Prewarm(*prototype, static_cast<size_t>(prewarm));
  auto* weapons = GetEngine().FindObjectOfType<fps::WeaponHandler>(true);
  if (!weapons) {
    Log::Error("tracers '{}': no player weapons in the scene", Object().Path());
    return;
  }
  // The earlier callback is moved into the new one and runs first. The spawner is held by handle,
  // not by plain pointer, because the callback can outlive it; the earlier callback then still
  // runs.
  weapons->onShot = [self = Handle<TracerSpawner>(this), before = std::move(weapons->onShot)](
                        const fps::Weapon& w, const Vec3& from, const Vec3& to) {
    if (before) before(w, from, to);
    if (TracerSpawner* s = self.Get()) s->Shot(w, from, to);
  };
}

void TracerSpawner::Shot(const fps::Weapon& weapon, const Vec3& from, const Vec3& to) {
  switch (weapon.fireKind) {
    case fps::FireKind::Melee:
    case fps::FireKind::GrenadeThrow:
    case fps::FireKind::Launcher:
      return;
    default:
      break;
  }
  // Counts from 0, so everyShot 3 picks shots 0, 3 and 6. Kinds that returned above don't advance
  // the count, but shots found too short below do.
  if (shots++ % everyShot != 0) return;
  SceneObject* prototype = tracer.Get();
  const Vec3 path = to - from;
  const float length = glm::length(path);
  // Written as a negation so that a NaN length is turned away too.
  if (!prototype || !(length >= minDistance)) return;
  // Placed at the midpoint and scaled by the length: a 10 metre shot puts the copy 5 metres along,
  // reaching 5 metres each way.
  SceneObject& copy = GetEngine().Spawn(*prototype, from + path * 0.5f, math::LookRotation(path));
  copy.GetTransform().SetLocalScale({width, width, length});
  ++spawned;
}

}  // namespace trifront
