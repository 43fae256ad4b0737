/*
 * Delays the death of a damageable prop by a fuse. Die just lights it; OnUpdate counts it down,
 * then runs the base class's Die, sets off the blast and destroys the object.
 */
#include "platform/fps/ExplosiveProp.h"

#include "platform/engine/Engine.h"
#include "platform/fps/FpsSystem.h"

namespace trifront::fps {

TRIFRONT_REGISTER(ExplosiveProp, DamageableObject) {
  type.Field("explosionRadius", &ExplosiveProp::explosionRadius);
  type.Field("explosionDamage", &ExplosiveProp::explosionDamage);
  type.Field("explosionForce", &ExplosiveProp::explosionForce);
  type.Field("fuseSeconds", &ExplosiveProp::fuseSeconds);
}

// Clamped to 0 because a negative fuse means unlit; a fuse of 0 goes off at the next OnUpdate.
void ExplosiveProp::Die() { fuse = std::max(fuseSeconds, 0.0f); }

void ExplosiveProp::OnUpdate() {
  if (fuse < 0) return;
  fuse -= GetTime().deltaTime;
  if (fuse > 0) return;
  fuse = -1;
  DamageableObject::Die();  // its sound and death effect
  if (FpsSystem* system = GetEngine().GetSystem<FpsSystem>()) {
    ExplosionSpec blast;
    blast.center = GetTransform().Position() + Vec3(0, 0.5f, 0);
    blast.radius = explosionRadius;
    blast.damage = explosionDamage;
    blast.force = explosionForce;
    // Still the killing hit, since OnHit ignores further hits once the prop is dead.
    blast.info.attackerId = LastHit().attackerId;
    blast.info.attacker = LastHit().attacker;
    blast.info.byPlayer = LastHit().byPlayer;
    blast.info.kind = DamageKind::Explosion;
    // Out of the world first, so the blast does not hit the barrel itself.
    Object().SetActive(false);
    system->Explode(blast);
  }
  GetEngine().Destroy(Object());
}

}  // namespace trifront::fps
