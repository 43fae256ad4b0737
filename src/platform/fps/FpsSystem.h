#pragma once
// The shooter layer's system: it flies every projectile bullet, casts hit-scan shots, sets
// off explosions, and applies the one set of impact rules every kind of shot shares.
//
// Impact rules, for a shot that struck a collider (the first three for the player's bullets
// only, not its knife or blasts):
// - a shot of the player's that strikes a collider tagged "HitBox" or "Head" counts in
//   "BulletHit" (once per shot);
// - a shot of the player's that strikes "Head" disables that collider (later pellets and
//   bullets pass where the head was), sets its damage to 100 and calls onHeadshot;
// - a shot of the player's that strikes "ExplodeableObj" sends it "AddInCount";
// - the damage is multiplied by the struck part's zone (DamageZone) and handed on
//   (HitDelivery.h: "RecordhitByEnemyID" first, then the hit);
// - a struck rigid body is pushed; the surface (SurfaceIdentifier, through surfaceLookup)
//   picks the impact effect and whether a bullet hole stays.
//
// Budget: every projectile is stepped every frame with one ray; 512 may fly at once, and a
// bullet spawned beyond that falls at once without a hit (logged once). Impact effects go to
// the renderer's bounded particle and decal pools (ImpactEffects.h).

#include "platform/engine/EngineSystem.h"
#include "platform/fps/ImpactEffects.h"
#include "platform/fps/Shot.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace trifront {
class Collider;
class Engine;
class PhysicsSystem;
struct RaycastHit;
}

namespace trifront::fps {

class Bullet;

class FpsSystem : public EngineSystem {
 public:
  static constexpr size_t kMaxBullets = 512;

  explicit FpsSystem(Engine& engine);
  ~FpsSystem() override;
  FpsSystem(const FpsSystem&) = delete;
  FpsSystem& operator=(const FpsSystem&) = delete;

  Engine& GetEngine() const { return engine; }

  // Hooks the game sets --------------------------------------------------------------------
  std::function<void()> onHeadshot;                         // a shot of the player's struck a head
  std::function<void(const ExplosionSpec&)> onExplosion;    // a blast went off (its sound)
  // A surface name (a physics material) to the game's impact kind; Globals' numbering:
  // 3 flesh, 5 glass, 13 water. Unset: every surface is concrete (0).
  std::function<int(std::string_view)> surfaceLookup;
  // Every blast, for the player's camera shake (set by the player rig).
  std::function<void(const ExplosionSpec&)> onBlastNear;
  // Every hit-scan shot and blast as a sound others may hear: where, within how many metres,
  // and who made it (set by the soldier AI).
  std::function<void(const Vec3& where, float radiusMetres, const ShotInfo& info)> onNoise;
  static constexpr float kShotNoiseMetres = 45;
  static constexpr float kBlastNoiseFactor = 8;  // a blast is heard this many of its radii away

  // Shots ----------------------------------------------------------------------------------
  // Starts a shot: a new shot id in info.shotId; a shot of the player's counts in "BulletFired".
  void BeginShot(ShotInfo& info);
  // Casts the rays of a shot (beginning it when it has not begun) and applies the impact rules.
  HitScanResult FireHitScan(HitScanShot shot);
  // The impact rules for one struck collider. Returns true when something took the hit.
  bool ApplyImpact(const RaycastHit& hit, float damage, const Vec3& direction, const ShotInfo& info,
                   float impactForce = 0);
  void Explode(const ExplosionSpec& spec);

  // Counted this session (for tests and the debug view).
  int ShotsBegun() const { return shotsBegun; }
  int HitsCounted() const { return hitsCounted; }
  // Hits of the player's shots that something took, and of those on a head (hit markers).
  int PlayerHitsTaken() const { return playerHits; }
  int PlayerHeadHits() const { return playerHeadHits; }

  ImpactEffects& Effects() { return effects; }

  // Projectiles ----------------------------------------------------------------------------
  // Called by bullets as they are enabled and disabled.
  bool Add(Bullet& bullet);
  void Remove(Bullet& bullet);
  size_t BulletsInFlight() const { return liveBullets; }

  // EngineSystem.
  void Update() override;

 private:
  PhysicsSystem* Physics() const;
  bool CountHit(uint32_t shotId);
  bool BlastReaches(const ExplosionSpec& spec, const Collider& target, const Vec3& point) const;
  Vec3 Scatter(const Vec3& direction, float spreadDegrees);
  void Compact();

  Engine& engine;
  ImpactEffects effects;
  std::vector<Bullet*> bullets;  // null where one left during a step
  size_t liveBullets = 0;
  bool stepping = false;
  bool overflowLogged = false;
  uint32_t nextShotId = 1;
  std::array<uint32_t, 256> countedShots{};  // shot ids already in "BulletHit", a ring
  size_t countedNext = 0;
  int shotsBegun = 0;
  int hitsCounted = 0;
  int playerHits = 0, playerHeadHits = 0;
  // Scratch, kept to spare allocations.
  std::vector<Collider*> overlap;
  std::vector<ObjectHandle> blasted;
};

}  // namespace trifront::fps
