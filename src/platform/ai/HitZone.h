#pragma once
// A part of a soldier's body that bullets strike: on a collider tagged "HitBox" (or "Head")
// on the soldiers' layer. It scales the damage and hands it to the soldier's health.
//
// Bullets send "RecordhitByEnemyID" with the attacker's id before the damage, then "Damage"
// with the amount; TakeHit takes the whole hit at once.

#include "platform/ai/SoldierHit.h"
#include "platform/engine/Registry.h"

namespace trifront {

class SoldierHealth;

class HitZone : public Component {
  TRIFRONT_COMPONENT(HitZone)
 public:
  float damageMultiplier = 1;  // [>= 0]
  Handle<SoldierHealth> health;  // found in the parents when left empty

  void RecordhitByEnemyID(int attackerId);
  void Damage(float amount);
  void TakeHit(SoldierHit hit);

  void OnCreate() override;

 private:
  SoldierHealth* Health();
};

}  // namespace trifront
