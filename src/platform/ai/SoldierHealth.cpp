/*
 * Takes hits, spends shield and health, and runs the death once. Damage wraps a bare amount as a
 * hit and goes through OnHit like the rest, which filters friendly fire, lets the Soldier react,
 * subtracts the damage and calls the hooks. RecordHitBy has to run before OnHit, because a refused
 * friendly hit restores the attacker it saved.
 */
#include "platform/ai/SoldierHealth.h"

#include "platform/ai/AiTarget.h"
#include "platform/ai/Soldier.h"
#include "platform/ai/SoldierAnimation.h"
#include "platform/ai/SoldierGun.h"
#include "platform/ai/SoldierRagdoll.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(SoldierHealth, Component) {
  type.Field("health", &SoldierHealth::health);
  type.Field("shield", &SoldierHealth::shield);
  type.Field("bodyRemovalSeconds", &SoldierHealth::bodyRemovalSeconds);
  type.Field("animatedDeath", &SoldierHealth::animatedDeath);
  type.Field("dodgeChance", &SoldierHealth::dodgeChance);
  type.Field("staggerChance", &SoldierHealth::staggerChance);
  type.Field("hitBy", &SoldierHealth::hitBy);
  type.Field("killPerson", &SoldierHealth::killPerson);
  type.Field("killByTeamID", &SoldierHealth::killByTeamID);
  type.Receive(&SoldierHealth::OnHit);
  type.Operation("Damage", &SoldierHealth::Damage);
  type.Operation("SetTeamID", &SoldierHealth::SetTeamID);
  type.Operation("SetHealth", &SoldierHealth::SetHealth);
  type.Operation("KillBody", &SoldierHealth::KillBody);
  type.Operation("BehaviourDeath", &SoldierHealth::BehaviourDeath);
}

void SoldierHealth::Damage(float amount) {
  fps::Hit hit;
  hit.amount = amount;
  hit.point = GetTransform().Position();
  hit.kind = fps::DamageKind::Other;
  OnHit(hit);
}

void SoldierHealth::RecordHitBy(int attackerId) {
  bookedBefore = hitBy;
  hitBy = attackerId;
}

void SoldierHealth::OnHit(const fps::Hit& hit) {
  // The negated comparison also rejects a NaN amount, which would otherwise spoil health for good.
  if (dead || !IsActiveAndEnabled() || !(hit.amount > 0)) return;
  const SceneObject* attacker = hit.attacker.Get();
  const AiTarget* from = attacker ? attacker->GetComponent<AiTarget>() : nullptr;
  const AiTarget* self = GetComponent<AiTarget>();
  // Damage from the soldier's own object still counts; only another target of the same team is
  // refused.
  if (from && self && from != self && from->team == self->team) {
    // Undoes the booking only if this attacker made it: with hitBy 7, a teammate 3 books 3 and
    // saves 7, and 7 comes back here.
    if (hitBy == hit.attackerId) hitBy = bookedBefore;
    return;
  }
  if (hit.attackerId != fps::kNoAttacker) hitBy = hit.attackerId;
  if (Soldier* soldier = GetComponent<Soldier>()) soldier->OnHit(hit);
  // With shield 30 and a hit of 50, the shield takes 30 and health loses the other 20.
  const float absorbed = std::min(shield, hit.amount);
  shield -= absorbed;
  health -= hit.amount - absorbed;
  OnHitTaken(hit);
  // Checked again because OnHitTaken can be overridden and may deal damage itself, which could
  // already have run the death.
  if (health <= 0 && !dead) {
    dead = true;
    OnDeath();
  }
}

void SoldierHealth::OnDeath() {
  KillBody();
  BehaviourDeath();
}

void SoldierHealth::KillBody() {
  SceneObject& self = Object();
  if (auto* soldier = GetComponent<Soldier>()) soldier->Stop();
  if (auto* agent = GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
  if (auto* target = GetComponent<AiTarget>()) target->SetEnabled(false);
  for (SoldierGun* gun : self.GetComponentsInChildren<SoldierGun>(true)) gun->SetEnabled(false);
  auto* animation = GetComponent<SoldierAnimation>();
  if (animatedDeath) {
    if (animation) animation->SetTrigger("isFlyingDeath");
  } else {
    // The animation stops first, so that it does not compete with the ragdoll for the limbs.
    if (animation) animation->SetEnabled(false);
    if (auto* ragdoll = GetComponent<SoldierRagdoll>()) ragdoll->Activate();
  }
}

void SoldierHealth::BehaviourDeath() {
  Engine& engine = GetEngine();
  if (auto* soldier = GetComponent<Soldier>()) {
    // Repeats KillBody's stop, so this step also works when a game calls it alone.
    soldier->Stop();
    engine.Destroy(*soldier);
  }
  Object().Send("OnAIDeath");
  engine.Destroy(Object(), std::max(0.0f, bodyRemovalSeconds));
  SetEnabled(false);
}

}  // namespace trifront
