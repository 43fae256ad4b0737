#pragma once
// Something soldiers can see, hear and shoot at: every soldier carries one, and so does the
// player. Soldiers fight the members of the other team and never their own.

#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

namespace trifront {

class AiTarget : public Component {
  TRIFRONT_COMPONENT(AiTarget)
 public:
  // 1: the player's team (team A); 0: the enemy team (team B), the campaign's soldiers.
  int team = 0;
  // Height of the point sight rays and shots aim at, metres above the object's origin; a
  // crouching soldier lowers it.
  float aimHeight = 1.3f;

  Vec3 AimPoint() const;
  bool IsAlive() const { return IsActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace trifront
