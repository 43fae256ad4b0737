#pragma once
// Something that can be shot to pieces: a prop, a target, the boss. It takes the Hit message
// (HitDelivery.h), the "Damage" message (a float) and TakeDamage; at 0 health it calls Die
// once. Damage after death changes nothing.
//
// Subclasses override Die (and may override OnCreate, calling this one first); register
// them with DamageableObject as their base, so lookups by this class find them.

#include "platform/audio/AudioSource.h"
#include "platform/engine/Registry.h"
#include "platform/fps/Hit.h"

#include <functional>

namespace trifront::fps {

class DamageableObject : public Component {
  TRIFRONT_COMPONENT(DamageableObject)
 public:
  float health = 100;                 // health points [> 0 to be alive]
  bool invincible = false;            // hits are taken (effects, attacker) but do no harm
  Handle<AudioSource> audioSource;    // the death sound plays here; else one on the object
  ClipRef deathSound;
  TemplateRef deathEffect;            // spawned where the object dies, when set
  bool destroyOnDeath = false;
  float destroyDelay = 0;             // seconds after death [>= 0]

  // Called after every hit that hurt, with the hit (set by the game or a subclass).
  std::function<void(const Hit&)> onDamaged;

  void OnCreate() override;
  // The Hit message.
  virtual void OnHit(const Hit& hit);
  // Health points off, as from an unknown attacker.
  void TakeDamage(float amount);
  void Damage(float amount) { TakeDamage(amount); }

  bool IsDead() const { return dead; }
  float StartHealth() const { return startHealth; }
  const Hit& LastHit() const { return lastHit; }
  // Back to the health it started with (a respawned target).
  void Revive();

 protected:
  // Once, when health first reaches 0: plays the death sound, spawns the death effect, and
  // destroys the object when destroyOnDeath is set.
  virtual void Die();
  AudioSource* Source() const;

 private:
  float startHealth = 0;
  bool dead = false;
  Hit lastHit;
};

}  // namespace trifront::fps
