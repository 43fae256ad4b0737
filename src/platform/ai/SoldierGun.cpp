/*
 * Turns a held trigger into timed bursts. Tick compares the clock with the next-shot deadline and
 * calls Shoot for each round due; Shoot spreads the aim, spawns the bullet, reports the noise and
 * runs the hooks. Round and burst counts plus two engine-time deadlines carry the state between
 * calls, so no round leaves unless Tick is called.
 */
#include "platform/ai/SoldierGun.h"

#include "platform/ai/AiSystem.h"
#include "platform/ai/AiTarget.h"
#include "platform/engine/Random.h"
#include "platform/fps/Bullet.h"

#include <algorithm>
#include <cmath>

namespace trifront {

TRIFRONT_REGISTER(SoldierGun, Component) {
  type.Field("bullet", &SoldierGun::bullet);
  type.Field("damage", &SoldierGun::damage);
  type.Field("burstLength", &SoldierGun::burstLength);
  type.Field("shotIntervalSeconds", &SoldierGun::shotIntervalSeconds);
  type.Field("burstPauseSeconds", &SoldierGun::burstPauseSeconds);
  type.Field("magazineSize", &SoldierGun::magazineSize);
  type.Field("reloadSeconds", &SoldierGun::reloadSeconds);
  type.Field("baseSpreadDegrees", &SoldierGun::baseSpreadDegrees);
  type.Field("noiseRadius", &SoldierGun::noiseRadius);
  type.Field("muzzle", &SoldierGun::muzzle);
  type.Field("bulletSound", &SoldierGun::bulletSound);
  type.Field("onShot", &SoldierGun::onShot);
  type.Operation("Reload", &SoldierGun::Reload);
}

void SoldierGun::OnCreate() {
  // A negative count marks a magazine not filled yet; it gets at least one round even if
  // magazineSize is 0 or less.
  if (rounds < 0) rounds = std::max(1, magazineSize);
}

bool SoldierGun::Reloading() const { return reloadDone > GetTime().time; }

bool SoldierGun::Ready() const {
  // An unfilled magazine (-1) passes as loaded, because Tick fills it before firing.
  return IsActiveAndEnabled() && rounds != 0 && !Reloading() && GetTime().time >= nextShot;
}

void SoldierGun::Reload() {
  if (Reloading() || rounds == std::max(1, magazineSize)) return;
  reloadDone = GetTime().time + reloadSeconds;
  // The count is refilled when the reload starts, so RoundsLeft reads full while Reloading still
  // holds fire.
  rounds = std::max(1, magazineSize);
  // The rest of a cut-off burst is dropped, so firing after the reload needs the trigger again.
  burstLeft = 0;
}

Vec3 SoldierGun::MuzzlePosition() const {
  const SceneObject* m = muzzle.Get();
  return (m ? m->GetTransform() : GetTransform()).Position();
}

int SoldierGun::Tick(bool fire, const Vec3& aim, float spreadDegrees, int attackerId) {
  if (!IsActiveAndEnabled()) return 0;
  const double now = GetTime().time;
  if (rounds < 0) rounds = std::max(1, magazineSize);
  if (Reloading()) return 0;
  if (rounds == 0) {
    Reload();
    return 0;
  }
  if (!fire && burstLeft == 0) return 0;  // a burst once begun runs out
  int fired = 0;
  while (now >= nextShot && rounds > 0) {
    if (burstLeft == 0) {
      if (!fire) break;
      burstLeft = std::max(1, burstLength);
    }
    Shoot(aim, spreadDegrees, attackerId);
    ++fired;
    --rounds;
    --burstLeft;
    // A frame longer than the interval fires at most the rounds that interval allows.
    nextShot = std::max(nextShot, now - shotIntervalSeconds) + (burstLeft > 0 ? shotIntervalSeconds : burstPauseSeconds);
    // Bounds one call to four rounds, even with zero intervals that would keep the deadline from
    // passing now.
    if (fired >= 4) break;
  }
  if (rounds == 0) Reload();
  return fired;
}

void SoldierGun::Shoot(const Vec3& aim, float spreadDegrees, int attackerId) {
  const Vec3 from = MuzzlePosition();
  Vec3 dir = aim - from;
  const float length = glm::length(dir);
  // An aim point almost on the muzzle gives no usable direction, and dividing by its length could
  // yield NaN.
  dir = length > 1e-4f ? dir / length : GetTransform().Forward();
  // A direction in the cone: uniform in angle round the axis, and within the half-angle.
  Random& random = GetRandom();
  const float spread = glm::radians(std::clamp(spreadDegrees, 0.0f, 45.0f));
  // The square root spreads shots evenly over the cone's area: a random 0.25 gives half the
  // spread, and that inner half-radius holds a quarter of the area.
  const float off = spread * std::sqrt(random.Value());
  const float around = random.Range(0.0f, 6.2831853f);
  // Near vertical, the cross product with the up axis shrinks toward zero and cannot be normalized
  // reliably, so a fixed axis stands in.
  const Vec3 side = std::abs(dir.y) < 0.99f ? glm::normalize(glm::cross(dir, math::kUp)) : math::kRight;
  const Vec3 up = glm::cross(side, dir);
  dir = glm::normalize(dir * std::cos(off) + (side * std::cos(around) + up * std::sin(around)) * std::sin(off));
  ++shotsFired;

  // Climbs from the gun to the nearest object with an AiTarget, or to the root, so hits and noise
  // are credited to the soldier and not to the gun.
  SceneObject* shooter = &Object();
  while (shooter->Parent() && !shooter->GetComponent<AiTarget>()) shooter = shooter->Parent();
  if (const SceneObject* prototype = bullet.Get()) {
    SceneObject& shot = GetEngine().Spawn(*prototype, from, math::LookRotation(dir));
    if (auto* b = shot.GetComponent<fps::Bullet>()) {
      b->damage = damage;
      b->attackerId = attackerId;
      b->attacker = shooter;
    }
  }
  if (auto* ai = GetEngine().GetSystem<AiSystem>()) {
    ai->CountShot();
    ai->ReportNoise(from, noiseRadius, shooter);
  }
  onShot.Invoke();
  if (ShotHook) ShotHook(*this);
}

}  // namespace trifront
