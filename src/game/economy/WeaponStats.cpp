/*
 * Derives three shop figures from a weapon's tuning and the template of its projectile. Of takes
 * the stronger of direct and blast damage, then Percent brings damage and accuracy into 0 to 100.
 */
#include "game/economy/WeaponStats.h"

#include "platform/fps/Bullet.h"
#include "platform/fps/ThrownGrenade.h"
#include "platform/fps/Weapon.h"

#include <algorithm>
#include <cmath>

namespace trifront {

namespace {
constexpr float kSoldierHealth = 100;
constexpr float kAccuracyPerDegree = 10;  // percent

// What a fired or thrown round takes when it blows up, or 0.
float BlastDamage(const fps::Weapon& weapon) {
  const SceneObject* round = weapon.projectile.Get();
  if (!round) return 0;
  // A round carrying both components counts as a bullet.
  if (const auto* bullet = round->GetComponent<fps::Bullet>()) return bullet->explosionDamage;
  if (const auto* grenade = round->GetComponent<fps::ThrownGrenade>()) return grenade->explosionDamage;
  return 0;
}

// Clamps before rounding, so overkill reads 100 and a very wide spread 0.
int Percent(float fraction) { return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 100)); }
}  // namespace

WeaponStats WeaponStats::Of(const fps::Weapon& weapon) {
  // A pellet count below 1 counts as one. Eight pellets of 20 make 160, shown as 100.
  const float perShot = std::max(weapon.damage * static_cast<float>(std::max(weapon.pellets, 1)), BlastDamage(weapon));
  const bool zooms = weapon.zoomFieldOfView > 0;
  const float spread = zooms ? (weapon.hipSpread + weapon.aimSpread) * 0.5f : weapon.hipSpread;
  const bool spreads = weapon.fireKind != fps::FireKind::Melee && weapon.fireKind != fps::FireKind::GrenadeThrow;
  WeaponStats stats;
  stats.damage = Percent(perShot / kSoldierHealth);
  // Hip spread 3 and aimed spread 1 average 2 degrees, giving 80.
  stats.accuracy = spreads ? Percent(1 - spread * kAccuracyPerDegree / 100) : 100;
  stats.capacity = std::max(weapon.magazineSize, 0);
  return stats;
}

}  // namespace trifront
