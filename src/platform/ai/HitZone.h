#pragma once
// A part of a soldier's body that bullets strike: on a collider tagged "HitBox" (or "Head")
// on the soldiers' layer, beside the shooter framework's DamageZone that says which part it
// is and how much a hit there counts. It books the attacker ("RecordhitByEnemyID") on the
// soldier's health before the hit itself reaches the health above it, and takes the
// name-based "Damage" of content, scaled by the zone.

#include "platform/engine/Registry.h"

namespace trifront {

class SoldierHealth;

class HitZone : public Component {
  TRIFRONT_COMPONENT(HitZone)
 public:
  Handle<SoldierHealth> health;  // found in the parents when left empty

  void RecordhitByEnemyID(int attackerId);
  void Damage(float amount);

  void OnCreate() override;

 private:
  SoldierHealth* Health();
};

}  // namespace trifront
