/*
 * Flies a projectile by sweeping a ray along each step's path, so a fast bullet cannot skip over a
 * thin collider between two frames. Enabling resets the flight and adds the bullet to the
 * FpsSystem, which calls Step until it returns false; disabling removes it. An impact or the end
 * of its life leads to End, which may set off a blast and then destroys the object.
 */
#include "platform/fps/Bullet.h"

#include "platform/fps/FpsSystem.h"
#include "platform/physics/PhysicsSystem.h"

#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(Bullet, Component) {
  type.Field("speed", &Bullet::speed);
  type.Field("gravity", &Bullet::gravity);
  type.Field("lifetime", &Bullet::lifetime);
  type.Field("damage", &Bullet::damage);
  type.Field("attackerId", &Bullet::attackerId);
  type.Field("attacker", &Bullet::attacker);
  type.Field("layerMask", &Bullet::layerMask);
  type.Field("damageKind", &Bullet::damageKind);
  type.Field("byPlayer", &Bullet::byPlayer);
  type.Field("impactForce", &Bullet::impactForce);
  type.Field("explosionRadius", &Bullet::explosionRadius);
  type.Field("explosionDamage", &Bullet::explosionDamage);
  type.Field("explosionForce", &Bullet::explosionForce);
}

void Bullet::Launch(const Vec3& direction, float metresPerSecond) {
  const float len = glm::length(direction);
  // A direction too short to normalise falls back to the object's forward, which avoids a division
  // by zero.
  velocity = len > 1e-6f ? direction / len * metresPerSecond : GetTransform().Forward() * metresPerSecond;
  launched = true;
}

void Bullet::OnEnable() {
  age = 0;
  ended = false;
  // A Launch made before enabling is dropped here, and the next Step launches along the forward
  // again.
  launched = false;
  if (auto* system = GetEngine().GetSystem<FpsSystem>()) system->Add(*this);
}

void Bullet::OnDisable() {
  if (auto* system = GetEngine().GetSystem<FpsSystem>()) system->Remove(*this);
}

ShotInfo Bullet::Info() const {
  ShotInfo info;
  info.attackerId = attackerId;
  info.attacker = attacker;
  info.byPlayer = byPlayer;
  info.kind = damageKind;
  info.layerMask = static_cast<uint32_t>(layerMask);
  info.shotId = shot;
  return info;
}

bool Bullet::Step(FpsSystem& system, float deltaSeconds) {
  if (ended) return false;
  // The default launch waits for the first step, so a rotation or speed set after spawning still
  // counts.
  if (!launched) Launch(GetTransform().Forward(), speed);
  Transform& t = GetTransform();
  const Vec3 from = t.Position();
  const Vec3 fall{0, -gravity, 0};
  // Uses the velocity from before this step plus half the fall, which is exact for constant
  // gravity: from rest, gravity 10 over 0.1 s drops it 0.05 m and leaves it falling at 1 m/s.
  const Vec3 move = velocity * deltaSeconds + 0.5f * fall * deltaSeconds * deltaSeconds;
  velocity += fall * deltaSeconds;
  age += deltaSeconds;
  const float length = glm::length(move);
  PhysicsSystem* physics = GetEngine().GetSystem<PhysicsSystem>();
  if (length > 1e-6f && physics) {
    RaycastHit hit;
    QueryFilter filter;
    filter.layerMask = static_cast<uint32_t>(layerMask);
    filter.ignore = attacker.Get();
    if (physics->Raycast(from, move, hit, length, filter)) {
      t.SetPosition(hit.point);
      system.ApplyImpact(hit, damage, move / length, Info(), impactForce);
      // The blast centre is lifted 0.05 off the struck surface along its normal.
      End(system, hit.point + hit.normal * 0.05f, true);
      return false;
    }
  }
  t.SetPosition(from + move);
  if (length > 1e-6f) t.SetRotation(math::LookRotation(move / length));
  if (age >= lifetime || !std::isfinite(from.x + move.x)) {
    End(system, from + move, true);
    return false;
  }
  return true;
}

void Bullet::End(FpsSystem& system, const Vec3& where, bool blowUp) {
  // Set before the blast and Destroy, so a further Step on this bullet returns false at once.
  ended = true;
  if (blowUp && explosionRadius > 0) {
    ExplosionSpec blast;
    blast.center = where;
    blast.radius = explosionRadius;
    blast.damage = explosionDamage;
    blast.force = explosionForce;
    blast.info = Info();
    blast.info.kind = DamageKind::Explosion;
    system.Explode(blast);
  }
  GetEngine().Destroy(Object());
}

}  // namespace trifront::fps
