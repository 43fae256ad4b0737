#pragma once
// A projectile bullet: flies from where it was spawned along its forward at `speed`, falls
// by `gravity`, and on the first collider its path crosses applies the impact rules of
// FpsSystem (and blows up, when explosionRadius is set). It ends on its impact or when
// `lifetime` runs out (a launcher's grenade blows up then too).
//
// A gun spawns the bullet's template at the muzzle turned toward the target, then sets
// damage, attackerId and attacker on it before the next frame. The FpsSystem flies it.

#include "platform/engine/Registry.h"
#include "platform/fps/Shot.h"

namespace trifront::fps {

class FpsSystem;

class Bullet : public Component {
  TRIFRONT_COMPONENT(Bullet)
 public:
  float speed = 250;        // metres per second [> 0]
  float gravity = 0;        // metres per second squared, downward [>= 0]
  float lifetime = 2;       // seconds [> 0]
  float damage = 10;        // health points before the zone's multiplier [>= 0]
  int attackerId = kNoAttacker;
  ObjectHandle attacker;    // its colliders are never struck by this bullet
  int layerMask = -1;       // bit n: colliders on layer n are struck; -1 every layer
  DamageKind damageKind = DamageKind::Bullet;
  bool byPlayer = false;    // counts in the player's shot statistics
  float impactForce = 2;    // newton seconds into a struck rigid body
  // A launcher's grenade: blows up on impact and at the end of its life.
  float explosionRadius = 0;  // metres; 0 for a plain bullet
  float explosionDamage = 0;
  float explosionForce = 12;

  // Gives the bullet a direction (unit or not) and speed now, instead of its forward.
  void Launch(const Vec3& direction, float metresPerSecond);
  // Joins a shot already begun (pellets of one shot count once).
  void JoinShot(uint32_t shotId) { shot = shotId; }
  uint32_t ShotId() const { return shot; }
  const Vec3& Velocity() const { return velocity; }
  float Age() const { return age; }

  void OnEnable() override;
  void OnDisable() override;

  // One step of flight; called by FpsSystem. Returns false once the bullet has ended.
  bool Step(FpsSystem& system, float deltaSeconds);

 private:
  friend class FpsSystem;
  ShotInfo Info() const;
  void End(FpsSystem& system, const Vec3& where, bool blowUp);

  Vec3 velocity{0, 0, 0};
  float age = 0;
  bool launched = false;
  bool ended = false;
  uint32_t shot = 0;
  int systemSlot = -1;
};

}  // namespace trifront::fps
