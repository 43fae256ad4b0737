#pragma once
// The on-screen crosshair: four ticks (children 0 to 3: up, down, left, right) that open
// with the current weapon's spread, turn red while the aim rests on an enemy part (a collider
// tagged "HitBox" or "Head"), and a hit marker (child 4) that flashes when a shot of the
// player's lands. With AssistedTargeting on, the view turns slower while on an enemy.
//
// The enemy sweep reaches as far as the weapon in hand: 1.25 units for "1Knife", nothing for
// "5GrenadeThrow", the weapon's range for every other. It hides while zoomed in (the weapon's
// sights aim then), and with a scope up scopeOverlay shows instead.

#include "platform/fps/PlayerParts.h"
#include "platform/ui/UiBehaviour.h"

namespace trifront::fps {

class Crosshair : public ui::UiBehaviour {
  TRIFRONT_COMPONENT(Crosshair)
 public:
  bool AssistedTargeting = true;
  float assistSlowdown = 0.55f;  // look speed on an enemy, as a fraction
  float minGap = 9;              // canvas units from the centre to each tick
  Color normalColor{1, 1, 1, 0.9f};
  Color enemyColor{1, 0.2f, 0.15f, 1};
  ObjectHandle scopeOverlay;     // shown while a scope is up (the sight picture over the view)

  Role UiRole() const override { return Role::Control; }

  bool OnEnemy() const { return onEnemy; }
  // How far the sweep reaches for the weapon of that name, metres (infinite: the weapon's).
  static float SweepFor(std::string_view weaponName, float weaponRange);

  void SetAssistedTargeting(bool on) { AssistedTargeting = on; }
  void OnUpdate() override;

 private:
  PlayerParts player;
  bool onEnemy = false;
  int seenHits = 0, seenHeads = 0;
  float markerLeft = 0;
  bool markerHead = false;
};

}  // namespace trifront::fps
