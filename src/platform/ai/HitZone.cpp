/*
 * Passes bullet messages on to the soldier's health: RecordhitByEnemyID books the attacker, and
 * Damage builds a hit scaled by the body zone and hands it over. Both go through Health, which
 * finds the component in the parents once and keeps it.
 */
#include "platform/ai/HitZone.h"

#include "platform/ai/SoldierHealth.h"
#include "platform/engine/Log.h"
#include "platform/fps/DamageZone.h"

namespace trifront {

TRIFRONT_REGISTER(HitZone, Component) {
  type.Field("health", &HitZone::health);
  type.Operation("RecordhitByEnemyID", &HitZone::RecordhitByEnemyID);
  type.Operation("Damage", &HitZone::Damage);
}

void HitZone::OnCreate() {
  // Looking it up here fills the handle early and reports a wrong setup before the first hit.
  if (!Health()) Log::Error("HitZone on '{}': no SoldierHealth on it or above it; hits are lost", Object().Path());
}

SoldierHealth* HitZone::Health() {
  if (!health) health = Object().GetComponentInParent<SoldierHealth>();
  return health.Get();
}

void HitZone::RecordhitByEnemyID(int attackerId) {
  // A dead soldier books nobody: its killer stays the one of the lethal round.
  if (SoldierHealth* h = Health(); h && !h->IsDead() && h->IsActiveAndEnabled()) h->RecordHitBy(attackerId);
}

void HitZone::Damage(float amount) {
  SoldierHealth* h = Health();
  if (!h) return;
  fps::Hit hit;
  float multiplier = 1;
  // ZoneOf also fills in the multiplier, so it must run before the amount is scaled: 20 damage at
  // a multiplier of 2 becomes 40.
  hit.zone = fps::DamageZone::ZoneOf(Object(), multiplier);
  hit.amount = amount * multiplier;
  hit.point = GetTransform().Position();
  hit.kind = fps::DamageKind::Other;
  h->OnHit(hit);
}

}  // namespace trifront
