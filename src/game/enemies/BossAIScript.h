#pragma once
// The boss: one heavy enemy that takes the player's bullets as a damageable object of the
// shooter framework, not as a soldier of the AI. It walks after the player on the navigation
// mesh when the player is within FollowDistance, and inside AttackDistance it stops on a
// random share of the frames to stand and shoot; the shots come from its idle animation's
// events (ShootEvent). At 0 health it falls and stays where it fell: no kill is counted, and
// it is not one of the level's soldiers, so a level never waits for it.

#include "platform/fps/DamageableObject.h"

namespace trifront {

class NavMeshAgent;
namespace anim {
class Animator;
}

class BossAIScript : public fps::DamageableObject {
  TRIFRONT_COMPONENT(BossAIScript)
 public:
  static constexpr const char* kWalk = "Walk";
  static constexpr const char* kIdle = "Idle";
  static constexpr const char* kDead = "Dead";  // trigger of the fall when it dies

  Handle<anim::Animator> _animator;       // found on its object when created
  Handle<NavMeshAgent> _navMeshAgent;     // found on its object when created
  ObjectHandle Player;                    // found by its tag when left empty
  float AttackDistance = 10;              // metres; it may stop and shoot closer than this
  float FollowDistance = 20;              // metres; it follows the player this near or nearer
  float AttackProbability = 0.5f;         // chance per frame in attack range of stopping to shoot [0, 1]
  float HitAccuracy = 0.5f;               // chance a shot hurts the player [0, 1]
  float DamagePoints = 2;                 // health points of one hit
  ClipRef GunSound;
  float dist = 0;                         // run time: metres to the player this frame

  void OnCreate() override;
  void OnUpdate() override;
  void ShootEvent();

 protected:
  void Die() override;

 private:
  void GoIdle();
};

}  // namespace trifront
