/*
 * Keeps a health pool that hits drain, and runs Die when it empties. TakeDamage wraps a bare
 * amount in a Hit and passes it to OnHit, so both routes share the same checks and a subclass's
 * override sees both. OnCreate records the starting health that Revive restores.
 */
#include "platform/fps/DamageableObject.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(DamageableObject, Component) {
  type.Field("health", &DamageableObject::health);
  type.Field("invincible", &DamageableObject::invincible);
  type.Field("audioSource", &DamageableObject::audioSource);
  type.Field("deathSound", &DamageableObject::deathSound);
  type.Field("deathEffect", &DamageableObject::deathEffect);
  type.Field("destroyOnDeath", &DamageableObject::destroyOnDeath);
  type.Field("destroyDelay", &DamageableObject::destroyDelay);
  type.Operation("TakeDamage", &DamageableObject::TakeDamage);
  type.Operation("Damage", &DamageableObject::Damage);
  type.Operation("Revive", &DamageableObject::Revive);
  type.Receive(&DamageableObject::OnHit);
}

void DamageableObject::OnCreate() {
  startHealth = health;
  // An object created without health starts out dead, so later hits do not run Die.
  dead = health <= 0;
}

void DamageableObject::OnHit(const Hit& hit) {
  if (dead || !std::isfinite(hit.amount)) return;
  // Recorded before the invincible test, so LastHit also reports hits that did no harm.
  lastHit = hit;
  if (invincible || hit.amount <= 0) return;
  health = std::max(0.0f, health - hit.amount);
  if (onDamaged) onDamaged(hit);
  // The second look at dead matters because onDamaged may deal damage itself and so have run Die
  // already.
  if (health <= 0 && !dead) {
    dead = true;
    Die();
  }
}

void DamageableObject::TakeDamage(float amount) {
  Hit hit;
  hit.amount = amount;
  hit.point = GetTransform().Position();
  hit.kind = DamageKind::Other;
  OnHit(hit);
}

void DamageableObject::Revive() {
  health = startHealth;
  dead = false;
}

AudioSource* DamageableObject::Source() const {
  if (AudioSource* s = audioSource.Get()) return s;
  return GetComponent<AudioSource>();
}

void DamageableObject::Die() {
  if (AudioSource* s = Source(); s && deathSound) s->PlayOneShot(deathSound);
  if (SceneObject* effect = deathEffect.Get()) {
    GetEngine().Spawn(*effect, GetTransform().Position(), GetTransform().Rotation());
  }
  if (destroyOnDeath) GetEngine().Destroy(Object(), destroyDelay);
}

}  // namespace trifront::fps
