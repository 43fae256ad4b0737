/*
 * Takes shots from their id to their damage. FireHitScan begins a shot, casts one ray per pellet
 * and passes each struck collider to ApplyImpact, which applies the player's rules, pushes the
 * body, shows the effect and calls DeliverHit. Explode goes its own way: it gathers colliders in a
 * sphere, tests the line to them with BlastReaches and calls DeliverHit itself. Bullets enter and
 * leave through Add and Remove, and Update steps them. A listed bullet's systemSlot must match its
 * index in the list, so Compact rewrites both together.
 */
#include "platform/fps/FpsSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "platform/fps/Bullet.h"
#include "platform/fps/DamageZone.h"
#include "platform/fps/HitDelivery.h"
#include "platform/fps/SurfaceIdentifier.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

namespace {
constexpr float kHeadshotDamage = 100;
constexpr int kMaxPellets = 32;

void AddToCounter(Engine& engine, const char* key) {
  if (auto* prefs = engine.GetService<PrefsStore>()) prefs->SetFloat(key, prefs->GetFloat(key) + 1.0f);
}
}  // namespace

FpsSystem::FpsSystem(Engine& engine) : engine(engine), effects(engine) {
  bullets.reserve(kMaxBullets);
  overlap.reserve(64);
  blasted.reserve(64);
}

FpsSystem::~FpsSystem() {
  for (Bullet* b : bullets) {
    if (b) b->systemSlot = -1;
  }
}

PhysicsSystem* FpsSystem::Physics() const { return engine.GetSystem<PhysicsSystem>(); }

// Shots --------------------------------------------------------------------------------------

void FpsSystem::BeginShot(ShotInfo& info) {
  info.shotId = nextShotId++;
  // Id 0 is kept for a shot that has not begun, so when the 32-bit counter wraps from 4294967295
  // to 0 it moves on to 1.
  if (nextShotId == 0) nextShotId = 1;
  if (!info.byPlayer || !info.counted) return;
  ++shotsBegun;
  AddToCounter(engine, "BulletFired");
}

bool FpsSystem::CountHit(uint32_t shotId) {
  // Pellets of one shot share its id, so an id still in the ring is refused and the shot counts
  // once. The ring starts filled with zeros, so id 0 must skip the search; it counts each time.
  if (shotId != 0 && std::find(countedShots.begin(), countedShots.end(), shotId) != countedShots.end()) return false;
  countedShots[countedNext] = shotId;
  countedNext = (countedNext + 1) % countedShots.size();
  ++hitsCounted;
  AddToCounter(engine, "BulletHit");
  return true;
}

Vec3 FpsSystem::Scatter(const Vec3& direction, float spreadDegrees) {
  const Vec3 forward = glm::normalize(direction);
  if (spreadDegrees <= 0) return forward;
  // Uniform over the cone's cap.
  Random& random = engine.GetRandom();
  // spreadDegrees is the angle from the centre line to the cone's edge, 45 at most. Drawing z
  // evenly between its cosine and 1 spreads shots evenly by area: at 45 degrees z runs from about
  // 0.707 to 1, and z = 0.8 gives r = 0.6.
  const float cosMax = std::cos(glm::radians(std::min(spreadDegrees, 45.0f)));
  const float z = random.Range(cosMax, 1.0f);
  const float phi = random.Range(0.0f, glm::two_pi<float>());
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  // The cross product with the world's up shrinks towards zero for a shot almost straight up or
  // down, so the x axis stands in there.
  const Vec3 up = std::fabs(forward.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  const Vec3 right = glm::normalize(glm::cross(up, forward));
  const Vec3 realUp = glm::cross(forward, right);
  return glm::normalize(forward * z + right * (r * std::cos(phi)) + realUp * (r * std::sin(phi)));
}

HitScanResult FpsSystem::FireHitScan(HitScanShot shot) {
  HitScanResult result;
  PhysicsSystem* physics = Physics();
  // Refused before BeginShot, so a shot that cannot be cast uses no id and adds to no counter.
  // Scatter also needs a direction it can normalize.
  if (!physics || !std::isfinite(shot.range) || shot.range <= 0 || glm::length(shot.direction) < 1e-6f) return result;
  if (shot.info.shotId == 0) BeginShot(shot.info);
  if (onNoise) onNoise(shot.origin, kShotNoiseMetres, shot.info);
  QueryFilter filter;
  filter.layerMask = shot.info.layerMask;
  filter.ignore = shot.info.attacker.Get();
  const int pellets = std::clamp(shot.pellets, 1, kMaxPellets);
  const int countedBefore = hitsCounted;
  for (int i = 0; i < pellets; ++i) {
    const Vec3 dir = Scatter(shot.direction, shot.spreadDegrees);
    ++result.pellets;
    RaycastHit hit;
    if (!physics->Raycast(shot.origin, dir, hit, shot.range, filter)) {
      result.lastPoint = shot.origin + dir * shot.range;
      continue;
    }
    ++result.impacts;
    result.lastPoint = hit.point;
    if (ApplyImpact(hit, shot.damage, dir, shot.info, shot.impactForce)) ++result.hits;
  }
  result.counted = hitsCounted > countedBefore;
  return result;
}

bool FpsSystem::ApplyImpact(const RaycastHit& rayHit, float damage, const Vec3& direction, const ShotInfo& info,
                            float impactForce) {
  if (!rayHit.collider || !rayHit.object) return false;
  SceneObject& struck = *rayHit.object;
  const ObjectHandle struckHandle(&struck);
  float amount = damage;
  // The game's rules for the player's bullets (not its knife or blasts).
  if (info.byPlayer && info.kind == DamageKind::Bullet) {
    const bool head = struck.CompareTag("Head");
    if (info.counted && (head || struck.CompareTag("HitBox"))) CountHit(info.shotId);
    if (head) {
      rayHit.collider->SetEnabled(false);
      // Replaces the damage before the zone's multiplier is applied: a multiplier of 2 would make
      // it 200.
      amount = kHeadshotDamage;
      if (onHeadshot) onHeadshot();
    }
    if (struck.CompareTag("ExplodeableObj")) struck.Send("AddInCount");
  }
  // The hook or the message above may have ended the struck object, so it is used again only while
  // its handle still resolves.
  if (!struckHandle.Get()) return false;
  float multiplier = 1;
  Hit hit;
  hit.zone = DamageZone::ZoneOf(struck, multiplier);
  hit.amount = amount * multiplier;
  hit.point = rayHit.point;
  hit.normal = rayHit.normal;
  hit.direction = direction;
  hit.attackerId = info.attackerId;
  hit.attacker = info.attacker;
  hit.kind = info.kind;
  hit.byPlayer = info.byPlayer;
  if (impactForce > 0) {
    if (Rigidbody* body = rayHit.collider->AttachedRigidbody(); body && !body->isKinematic) {
      body->AddForce(glm::normalize(direction) * impactForce, ForceMode::Impulse);
    }
  }
  const int surface = surfaceLookup ? surfaceLookup(SurfaceIdentifier::SurfaceOf(struck)) : kSurfaceConcrete;
  // Asked before DeliverHit, which may end the object. A rigid body, or a hit receiver on the
  // object or a parent, means no bullet hole is left.
  const bool moves = rayHit.collider->AttachedRigidbody() || FindHitTarget(struck);
  effects.Impact(rayHit.point, rayHit.normal, surface, !moves);
  const bool taken = DeliverHit(struck, hit);
  if (taken && info.byPlayer) {
    ++playerHits;
    if (hit.zone == HitZone::Head) ++playerHeadHits;
  }
  return taken;
}

// Explosions ---------------------------------------------------------------------------------

bool FpsSystem::BlastReaches(const ExplosionSpec& spec, const Collider& target, const Vec3& point) const {
  const Vec3 toTarget = point - spec.center;
  const float distance = glm::length(toTarget);
  if (distance < 1e-3f) return true;
  RaycastHit hit;
  QueryFilter filter;
  filter.layerMask = spec.info.layerMask;
  if (!Physics()->Raycast(spec.center, toTarget, hit, distance, filter)) return true;
  // The first thing on the line is the target itself, or another part of the same body.
  if (hit.collider == &target || hit.object == &target.Object()) return true;
  SceneObject* struckTarget = FindHitTarget(*hit.object);
  // Both lookups can be null, and two nulls would compare equal: without the first test a wall
  // would let the blast through to a plain rigid body.
  return struckTarget && struckTarget == FindHitTarget(target.Object());
}

void FpsSystem::Explode(const ExplosionSpec& spec) {
  PhysicsSystem* physics = Physics();
  if (!std::isfinite(spec.radius) || spec.radius <= 0 || !physics) return;
  RaycastHit ground;
  QueryFilter down;
  down.layerMask = spec.info.layerMask;
  // The ray starts 0.2 metres above the centre so that a blast lying on the floor can still find
  // it, and reaches 2.3 metres below the centre.
  const bool grounded = physics->Raycast(spec.center + Vec3(0, 0.2f, 0), {0, -1, 0}, ground, 2.5f, down);
  effects.Blast(spec.center, spec.radius, grounded, ground.point, ground.normal);
  if (onExplosion) onExplosion(spec);
  if (onBlastNear) onBlastNear(spec);
  if (onNoise) onNoise(spec.center, spec.radius * kBlastNoiseFactor, spec.info);
  QueryFilter filter;
  filter.layerMask = spec.info.layerMask;
  overlap.clear();
  physics->OverlapSphere(spec.center, spec.radius, overlap, filter);
  // Targets by handle: a hit may end an object that a later collider belongs to.
  blasted.clear();
  for (Collider* c : overlap) blasted.emplace_back(&c->Object());
  std::vector<ObjectHandle>& done = blasted;
  // The first count entries are the objects of the colliders found; targets already hit are added
  // behind them. With five colliders on two soldiers, entries 0 to 4 are walked, and 5 and 6 come
  // to hold the soldiers.
  const size_t count = done.size();
  for (size_t i = 0; i < count; ++i) {
    SceneObject* o = done[i].Get();
    if (!o) continue;
    Collider* c = o->GetComponent<Collider>();
    if (!c || !c->InWorld()) continue;
    SceneObject* target = FindHitTarget(*o);
    Rigidbody* body = c->AttachedRigidbody();
    if (!target && !body) continue;
    const Vec3 point = o->GetTransform().Position() + c->center;
    if (!BlastReaches(spec, *c, point)) continue;
    const float distance = glm::length(point - spec.center);
    // Falls evenly from 1 at the centre to 0 at the radius: 1.5 metres from a 6 metre blast leaves
    // 0.75, so damage 100 becomes 75.
    const float falloff = std::clamp(1 - distance / spec.radius, 0.0f, 1.0f);
    const Vec3 away = distance > 1e-3f ? (point - spec.center) / distance : Vec3(0, 1, 0);
    if (body && !body->isKinematic && spec.force > 0) body->AddForce(away * (spec.force * falloff), ForceMode::Impulse);
    if (!target) continue;
    // One hit per damageable thing, however many of its colliders the blast reached.
    const ObjectHandle targetHandle(target);
    bool already = false;
    for (size_t j = count; j < done.size(); ++j) already |= done[j] == targetHandle;
    if (already) continue;
    done.push_back(targetHandle);
    Hit hit;
    hit.amount = spec.damage * falloff;
    hit.point = point;
    hit.normal = -away;
    hit.direction = away;
    hit.attackerId = spec.info.attackerId;
    hit.attacker = spec.info.attacker;
    hit.kind = DamageKind::Explosion;
    hit.byPlayer = spec.info.byPlayer;
    DeliverHit(*o, hit);
  }
}

// Projectiles --------------------------------------------------------------------------------

bool FpsSystem::Add(Bullet& bullet) {
  if (bullet.systemSlot >= 0) return true;
  // The limit looks at live bullets, since the list may hold empty places during a step. A refused
  // bullet keeps slot -1, so a later Remove does nothing.
  if (liveBullets >= kMaxBullets) {
    if (!overflowLogged) Log::Error("more than {} bullets in flight: '{}' falls at once", kMaxBullets, bullet.Object().Path());
    overflowLogged = true;
    bullet.ended = true;
    engine.Destroy(bullet.Object());
    return false;
  }
  bullet.systemSlot = static_cast<int>(bullets.size());
  bullets.push_back(&bullet);
  ++liveBullets;
  return true;
}

void FpsSystem::Remove(Bullet& bullet) {
  if (bullet.systemSlot < 0) return;
  // While Update walks the list the place is only emptied; closing the gap at once would shift
  // bullets under its index, and one could miss its step.
  bullets[static_cast<size_t>(bullet.systemSlot)] = nullptr;
  bullet.systemSlot = -1;
  --liveBullets;
  if (!stepping) Compact();
}

void FpsSystem::Compact() {
  size_t out = 0;
  for (Bullet* b : bullets) {
    if (!b) continue;
    // Bullets move down in order: A, empty, C becomes A, C, and C's slot goes from 2 to 1.
    b->systemSlot = static_cast<int>(out);
    bullets[out++] = b;
  }
  bullets.resize(out);
}

void FpsSystem::Update() {
  const float dt = engine.GetTime().deltaTime;
  if (dt > 0) {
    stepping = true;
    // By index: an impact may spawn more bullets (they fly from the next frame).
    const size_t count = bullets.size();
    for (size_t i = 0; i < count; ++i) {
      if (Bullet* b = bullets[i]; b && b->IsActiveAndEnabled()) b->Step(*this, dt);
    }
    stepping = false;
    if (bullets.size() != liveBullets) Compact();
  }
}

}  // namespace trifront::fps
