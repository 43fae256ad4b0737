#pragma once
// A soldier's health with its shield, the intake of hits from its hit zones, and its death.
//
// A hit first takes the shield, then health. The package reacts (the soldier turns on its
// attacker and may dodge or stagger), then OnHitTaken runs; at 0 health OnDeath runs, exactly
// once: later hits, even in the same frame, change nothing. The game derives from this class
// to hang its health bar, death sequence and kill bookkeeping on those two hooks.
//
// The default death: KillBody (ragdoll, or the "isFlyingDeath" animation; aim and gun off)
// and BehaviourDeath (behaviour stopped, "OnAIDeath" sent to the soldier's object, the body
// removed after bodyRemovalSeconds, this component disabled).

#include "platform/engine/Registry.h"
#include "platform/fps/Hit.h"

namespace trifront {

class SoldierHealth : public Component {
  TRIFRONT_COMPONENT(SoldierHealth)
 public:
  float health = 100;               // dead at 0 or below; the game may set it after spawning
  float shield = 0;                 // absorbed before health, then gone
  float bodyRemovalSeconds = 10;    // the dead body stays this long
  bool animatedDeath = false;       // true: the death animation; false: a ragdoll
  float dodgeChance = 0.15f;        // chance per hit of a side step [0, 1]
  float staggerChance = 0.25f;      // chance per hit of a flinch that holds fire [0, 1]
  // Set by hits and by the game (team deathmatch bookkeeping).
  int hitBy = -1;                   // the last attacker's roster index
  int killPerson = -1;              // this soldier's own roster index
  int killByTeamID = 0;             // this soldier's team: 1 team A, 0 team B

  // A hit as the shooter framework hands it on (the zone's multiplier applied). A hit from
  // the soldier's own team is ignored (no friendly fire), and the attacker it booked is
  // taken back.
  void OnHit(const fps::Hit& hit);
  void TakeHit(const fps::Hit& hit) { OnHit(hit); }
  void Damage(float amount);  // a hit with nothing known but the amount
  // Booked by the struck hit zone before the hit arrives.
  virtual void RecordHitBy(int attackerId);
  void SetTeamID(int id) { killByTeamID = id; }
  void SetHealth(float value) { health = value; }
  bool IsDead() const { return dead; }

  // Steps of the death, for a game's own OnDeath.
  void KillBody();
  void BehaviourDeath();

 protected:
  virtual void OnHitTaken(const fps::Hit&) {}
  virtual void OnDeath();

 private:
  bool dead = false;
  int bookedBefore = -1;  // hitBy before the last booking
};

}  // namespace trifront
