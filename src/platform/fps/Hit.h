#pragma once
// The hit record: what a bullet, a blast or a blade hands to whatever it struck, as a typed
// message. A component takes hits by registering a receiver, type.Receive(&X::OnHit) with
// void OnHit(const fps::Hit&); HitDelivery.h says which object gets one.

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Message.h"
#include "platform/engine/Registry.h"

namespace trifront::fps {

// Where a body was struck; a HitZone component on the collider's object says which.
enum class HitZone { Body, Head, Limb };

enum class DamageKind { Bullet, Explosion, Melee, Fall, Other };

inline constexpr int kNoAttacker = -1;

struct Hit {
  TRIFRONT_MESSAGE(Hit)
  float amount = 0;            // health points, the zone's multiplier already applied [>= 0]
  Vec3 point{0, 0, 0};         // world space, metres
  Vec3 normal{0, 1, 0};        // of the surface struck, unit length
  Vec3 direction{0, 0, 1};     // the way the shot or blast travelled, unit length
  int attackerId = kNoAttacker;  // the attacker's roster index (the player's is its playerID)
  ObjectHandle attacker;       // the object that fired, when known
  HitZone zone = HitZone::Body;
  DamageKind kind = DamageKind::Bullet;
  bool byPlayer = false;       // fired by the player's own weapons
};

}  // namespace trifront::fps

TRIFRONT_ENUM(trifront::fps::HitZone, {"Body", trifront::fps::HitZone::Body},
              {"Head", trifront::fps::HitZone::Head}, {"Limb", trifront::fps::HitZone::Limb})
TRIFRONT_ENUM(trifront::fps::DamageKind, {"Bullet", trifront::fps::DamageKind::Bullet},
              {"Explosion", trifront::fps::DamageKind::Explosion}, {"Melee", trifront::fps::DamageKind::Melee},
              {"Fall", trifront::fps::DamageKind::Fall}, {"Other", trifront::fps::DamageKind::Other})
