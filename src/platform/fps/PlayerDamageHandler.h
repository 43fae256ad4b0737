#pragma once
// The player's health. It takes the Hit message and the "Damage" message (a float, the
// boss's shot); each hurt flashes the damage overlay, shows where it came from and plays a
// hurt sound. Damage after death changes nothing; Revive brings the player back at full
// health.
//
// Changed for this game: the moment health runs out, onDeath runs (the game selects weapon
// index 1 through its weapon switcher there, in both modes); only when it returns true, or is
// unset, does the handler go on to play deathSound and run its own death step (the view sinks
// to the floor and the player's activities stop). The game returns true in campaign missions.

#include "platform/audio/AudioSource.h"
#include "platform/engine/Registry.h"
#include "platform/fps/Hit.h"

#include <functional>
#include <vector>

namespace trifront::fps {

class DamageFlashOverlay;
class DamageIndicator;
class PlayerCamera;
class PlayerEventHandler;

class PlayerDamageHandler : public Component {
  TRIFRONT_COMPONENT(PlayerDamageHandler)
 public:
  float MaxHealth = 100;      // health points [> 0]
  float CurrentHealth = 100;  // health points, run time [0, MaxHealth]
  Handle<AudioSource> audioSource;
  ClipRef deathSound{"scream_1"};
  std::vector<ClipRef> hurtSounds;
  Handle<DamageFlashOverlay> damageFlash;
  Handle<DamageIndicator> damageIndicator;

  // Health runs out; returns whether the death sound and death step follow (unset: they do).
  std::function<bool()> onDeath;
  // After every hurt.
  std::function<void(const Hit&)> onHurt;

  void OnHit(const Hit& hit);
  void Damage(float amount);
  void Revive();
  bool IsDead() const { return dead; }
  // Seconds of game time since the death step began; 0 while alive.
  float DeadFor() const;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Hurt(const Hit& hit);
  void DeathStep();

  Handle<PlayerEventHandler> hub;
  Handle<PlayerCamera> eyes;
  bool dead = false;
  bool deathStep = false;
  double deathTime = 0;
};

}  // namespace trifront::fps
