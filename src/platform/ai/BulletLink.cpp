/*
 * Passes a bullet its damage and attacker id as named messages, so no bullet class is needed here.
 */
#include "platform/ai/BulletLink.h"

#include "platform/engine/SceneObject.h"

namespace trifront {

void BulletLink::Arm(SceneObject& bullet, float damage, int attackerId, SceneObject& shooter) {
  bullet.Send("SetDamage", damage);
  bullet.Send("SetAttackerId", attackerId);
  (void)shooter;
}

}  // namespace trifront
