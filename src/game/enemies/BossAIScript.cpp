/*
 * Drives a boss that walks after the player and shoots on animation events. OnUpdate measures the
 * distance, picks the walk or idle state and sets the agent's destination; ShootEvent later reuses
 * that stored distance. Die switches the agent off, which also ends the work in OnUpdate.
 */
#include "game/enemies/BossAIScript.h"

#include "game/objectives/ObjectiveScene.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/SurfaceIdentifier.h"
#include "platform/nav/NavMeshAgent.h"

namespace trifront {

TRIFRONT_REGISTER(BossAIScript, fps::DamageableObject) {
  TRIFRONT_FIELDS(_animator, _navMeshAgent, Player, AttackDistance, FollowDistance, AttackProbability, HitAccuracy,
                  DamagePoints, GunSound, dist);
  TRIFRONT_OPERATIONS(ShootEvent);
}

void BossAIScript::OnCreate() {
  DamageableObject::OnCreate();
  _navMeshAgent = GetComponent<NavMeshAgent>();
  _animator = GetComponent<anim::Animator>();
  // A boss placed from a template cannot name the player: it looks the player up.
  if (!Player) Player = FindPlayer(GetEngine());
}

void BossAIScript::GoIdle() {
  anim::Animator* animator = _animator.Get();
  // The state check avoids setting the trigger again while already idle.
  if (animator && animator->CurrentState() != kIdle) animator->SetTrigger(kIdle);
}

void BossAIScript::OnUpdate() {
  NavMeshAgent* agent = _navMeshAgent.Get();
  const SceneObject* player = Player.Get();
  if (!agent || !agent->Enabled() || !player) return;
  const Vec3 own = GetTransform().Position();
  const Vec3 target = player->GetTransform().Position();
  dist = glm::distance(target, own);
  bool holds = true;
  if (dist <= FollowDistance) {
    anim::Animator* animator = _animator.Get();
    if (animator && animator->CurrentState() != kWalk) animator->SetTrigger(kWalk);
    const float r = GetRandom().Value();
    // Drawn anew every frame: with AttackProbability 0.3 the draw must exceed 0.7, and the player
    // must be within AttackDistance.
    holds = r > 1 - AttackProbability && dist < AttackDistance;
    if (holds) GoIdle();
  } else {
    GoIdle();
  }
  if (holds) {
    // Its own position as destination keeps it in place without stopping the agent.
    agent->SetDestination(own);
    agent->isStopped = false;
  } else {
    agent->SetDestination(target);
  }
}

void BossAIScript::ShootEvent() {
  // The idle animation's events keep coming while it stands far off or lies dead: only a
  // living boss within its attack range shoots.
  if (IsDead() || dist >= AttackDistance) return;
  if (AudioSource* s = Source(); s && GunSound) s->PlayOneShot(GunSound);
  const float r = GetRandom().Value();
  // The shot is heard either way; with HitAccuracy 0.8 a draw above 0.2 does damage.
  if (r > 1 - HitAccuracy) {
    if (SceneObject* player = Player.Get()) player->Send("Damage", DamagePoints);
  }
}

void BossAIScript::Die() {
  // An inactive or disabled boss skips the whole death sequence.
  if (!IsActiveAndEnabled()) return;
  if (AudioSource* s = Source()) {
    // Matches the pitch to the time scale, so at 0.5 the cry plays at half pitch.
    s->pitch = GetTime().timeScale;
    if (deathSound) s->PlayOneShot(deathSound);
  }
  // From here OnUpdate returns early and dist keeps its last value, which is why ShootEvent tests
  // IsDead itself.
  if (NavMeshAgent* agent = _navMeshAgent.Get()) agent->SetEnabled(false);
  if (auto* surface = GetComponent<fps::SurfaceIdentifier>()) GetEngine().Destroy(*surface);
  if (anim::Animator* animator = _animator.Get()) animator->SetTrigger(kDead);
}

}  // namespace trifront
