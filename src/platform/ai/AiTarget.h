#pragma once
// Something soldiers can see, hear and shoot at: every soldier carries one, and so does the
// player. Soldiers fight the members of the other team and never their own. It counts as
// alive while enabled on an active object and, on the player, while the player lives.

#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

namespace trifront {

namespace fps {
class FirstPersonController;
class PlayerDamageHandler;
}

class AiTarget : public Component {
  TRIFRONT_COMPONENT(AiTarget)
 public:
  // 1: the player's team (team A); 0: the enemy team (team B), the campaign's soldiers.
  int team = 0;
  // Height of the point sight rays and shots aim at, metres above the object's origin, for
  // the body at full height; a crouching soldier lowers it.
  float aimHeight = 1.3f;

  // Where sight rays and shots go now: on the player, aimHeight scaled by the capsule's
  // current height over its standing height, so a crouched player is aimed at, not over.
  Vec3 AimPoint() const;
  bool IsAlive() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Handle<fps::PlayerDamageHandler> player;
  Handle<fps::FirstPersonController> controller;
};

}  // namespace trifront
