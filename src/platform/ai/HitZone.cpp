#include "platform/ai/HitZone.h"

#include "platform/ai/SoldierHealth.h"
#include "platform/engine/Log.h"

namespace trifront {

TRIFRONT_REGISTER(HitZone, Component) {
  type.Field("damageMultiplier", &HitZone::damageMultiplier);
  type.Field("health", &HitZone::health);
  type.Operation("RecordhitByEnemyID", &HitZone::RecordhitByEnemyID);
  type.Operation("Damage", &HitZone::Damage);
}

void HitZone::OnCreate() {
  if (!health) health = Object().GetComponentInParent<SoldierHealth>();
  if (!health) Log::Error("HitZone on '{}': no SoldierHealth on it or above it; hits are lost", Object().Path());
}

SoldierHealth* HitZone::Health() {
  if (!health) health = Object().GetComponentInParent<SoldierHealth>();
  return health.Get();
}

void HitZone::RecordhitByEnemyID(int attackerId) {
  if (SoldierHealth* h = Health()) h->RecordHitBy(attackerId);
}

void HitZone::Damage(float amount) {
  SoldierHit hit;
  hit.amount = amount;
  hit.point = GetTransform().Position();
  TakeHit(hit);
}

void HitZone::TakeHit(SoldierHit hit) {
  SoldierHealth* h = Health();
  if (!h) return;
  hit.amount *= std::max(0.0f, damageMultiplier);
  hit.head = hit.head || Object().CompareTag("Head");
  h->TakeHit(hit);
}

}  // namespace trifront
