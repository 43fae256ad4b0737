#pragma once
// A soldier's gun: bursts, a magazine and reloads, and a spread that the soldier widens with
// distance, movement and time since it saw its target. Each shot spawns the gun's bullet
// template (the shooter framework's Bullet) at the muzzle, aimed, with the gun's damage, the
// shooter's attacker id and object, and runs the firing hook (onShot, then ShotHook) the game
// plays its gunfire sound from. Every shot is heard by soldiers within noiseRadius.
//
// The soldier holds the trigger (Tick with fire true); the gun decides when rounds leave.

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Registry.h"

#include <functional>

namespace trifront {

class SoldierGun : public Component {
  TRIFRONT_COMPONENT(SoldierGun)
 public:
  TemplateRef bullet;               // the bullet object each shot spawns
  float damage = 10;                // per bullet; the game may set it after spawning
  int burstLength = 3;              // rounds per trigger pull [>= 1]
  float shotIntervalSeconds = 0.11f;
  float burstPauseSeconds = 0.5f;   // between bursts
  int magazineSize = 30;            // [>= 1]
  float reloadSeconds = 2.0f;
  float baseSpreadDegrees = 1.0f;   // half-angle of the cone at best
  float noiseRadius = 45;           // metres within which soldiers hear a shot
  ObjectHandle muzzle;              // where bullets leave; the gun's object when empty
  ClipRef bulletSound;              // the shot's sound, for the game's firing hook
  Event onShot;                     // run after each shot

  // The game's firing hook, run after onShot.
  std::function<void(SoldierGun&)> ShotHook;

  // Holds or releases the trigger for this frame, aiming at `aim` with a cone of
  // `spreadDegrees` (half-angle). Returns the number of rounds fired.
  int Tick(bool fire, const Vec3& aim, float spreadDegrees, int attackerId);
  void Reload();
  bool Reloading() const;
  // A round would leave this frame if the trigger were held.
  bool Ready() const;
  int RoundsLeft() const { return rounds; }
  int ShotsFired() const { return shotsFired; }
  Vec3 MuzzlePosition() const;

  void OnCreate() override;

 private:
  void Shoot(const Vec3& aim, float spreadDegrees, int attackerId);

  int rounds = -1;
  int burstLeft = 0;
  double nextShot = 0;
  double reloadDone = 0;
  int shotsFired = 0;
};

}  // namespace trifront
