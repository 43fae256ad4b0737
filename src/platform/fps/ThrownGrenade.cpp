/*
 * Counts a lit fuse in game time and, once it runs out, hands the shooter system a blast built
 * from this component's fields and then destroys the grenade. OnEnable sets the fuse back to zero.
 */
#include "platform/fps/ThrownGrenade.h"

#include "platform/engine/Engine.h"
#include "platform/fps/FpsSystem.h"

namespace trifront::fps {

TRIFRONT_REGISTER(ThrownGrenade, Component) {
  type.Field("fuseSeconds", &ThrownGrenade::fuseSeconds);
  type.Field("explosionRadius", &ThrownGrenade::explosionRadius);
  type.Field("explosionDamage", &ThrownGrenade::explosionDamage);
  type.Field("explosionForce", &ThrownGrenade::explosionForce);
  type.Field("attackerId", &ThrownGrenade::attackerId);
  type.Field("byPlayer", &ThrownGrenade::byPlayer);
  type.Operation("SetAttacker", &ThrownGrenade::SetAttacker);
}

void ThrownGrenade::OnUpdate() {
  lit += GetTime().deltaTime;
  // An object already on its way out must not explode a second time.
  if (lit < fuseSeconds || IsDestroying() || Object().IsDestroying()) return;
  if (FpsSystem* system = GetEngine().GetSystem<FpsSystem>()) {
    ExplosionSpec blast;
    // Lifted 0.1 m so the blast's straight lines do not start in the ground it lies on.
    blast.center = GetTransform().Position() + Vec3(0, 0.1f, 0);
    blast.radius = explosionRadius;
    blast.damage = explosionDamage;
    blast.force = explosionForce;
    blast.info.attackerId = attackerId;
    blast.info.byPlayer = byPlayer;
    blast.info.kind = DamageKind::Explosion;
    system->Explode(blast);
  }
  GetEngine().Destroy(Object());
}

}  // namespace trifront::fps
