#pragma once
// What a weapon hands to the shooter system for one shot, and what the system hands back.

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/fps/Hit.h"
#include "platform/physics/PhysicsQuery.h"

#include <cstdint>

namespace trifront::fps {

// Who fired one shot. A shot of the player's is counted once in "BulletFired" when it begins
// and at most once in "BulletHit", whatever the number of pellets or projectiles it has.
struct ShotInfo {
  int attackerId = kNoAttacker;
  ObjectHandle attacker;     // its colliders are not struck by its own shot
  bool byPlayer = false;
  bool counted = true;       // a shot of the player's that counts in the statistics (not a knife)
  DamageKind kind = DamageKind::Bullet;
  uint32_t layerMask = kAllLayers;  // bit n: colliders on layer n can be struck
  uint32_t shotId = 0;       // from FpsSystem::BeginShot; 0 before it began
};

// A shot of rays: each pellet a ray of `range` metres in a cone of spreadDegrees around
// `direction`.
struct HitScanShot {
  ShotInfo info;
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  float range = 300;          // metres [> 0]
  float damage = 10;          // per pellet, before the zone's multiplier [>= 0]
  int pellets = 1;            // [1, 32]
  float spreadDegrees = 0;    // half angle of the cone [0, 45]
  float impactForce = 0;      // newton seconds pushed into a struck rigid body per pellet
};

struct HitScanResult {
  int pellets = 0;           // rays cast
  int impacts = 0;           // rays that struck anything
  int hits = 0;              // rays whose hit something took (a target, a soldier)
  bool counted = false;      // the shot counted in "BulletHit"
  Vec3 lastPoint{0, 0, 0};   // where the last ray ended (for a tracer)
};

// A blast: every damageable thing within `radius` that a straight line from the centre
// reaches without a wall in between takes damage × (1 − distance ÷ radius).
struct ExplosionSpec {
  Vec3 center{0, 0, 0};
  float radius = 6;           // metres [> 0]
  float damage = 120;         // at the centre [>= 0]
  float force = 12;           // newton seconds at the centre, pushed into rigid bodies
  float shakeRadius = 18;     // the player's view shakes when within this, metres
  ShotInfo info;
};

}  // namespace trifront::fps
