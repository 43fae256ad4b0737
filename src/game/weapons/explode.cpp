/*
 * Keeps damage apart from its outcome: TakeDamage just lowers health, and the next OnUpdate acts
 * on it, so several hits between two updates make one explosion.
 */
#include "game/weapons/explode.h"

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace trifront {

TRIFRONT_REGISTER(explode, Component) {
  type.Field("explosionEffect", &explode::explosionEffect);
  type.Field("explosionEffectLocation", &explode::explosionEffectLocation);
  type.Field("health", &explode::health);
  type.Operation("TakeDamage", &explode::TakeDamage);
  type.Receive(&explode::OnHit);
}

void explode::OnCreate() {
  bExploded = false;
  gameController = GetEngine().FindWithTag(kControllerTag);
}

void explode::TakeDamage(float flDamage) { health -= flDamage; }

void explode::OnUpdate() {
  // Exactly 0 counts as used up: hits of 60 and 40 on the default 100 set it off.
  if (health > 0 || bExploded) return;
  bExploded = true;
  if (SceneObject* effect = explosionEffect.Get()) {
    const SceneObject* at = explosionEffectLocation.Get();
    const Vec3 where = (at ? at : &Object())->GetTransform().Position();
    GetEngine().Spawn(*effect, where, math::LookRotation(math::kUp));
  }
  GetEngine().Destroy(Object());
  // Sent whether or not an effect was spawned, so the controller's count doesn't depend on the
  // template.
  if (SceneObject* controller = gameController.Get()) controller->Send(kDestroyedMessage);
}

}  // namespace trifront
