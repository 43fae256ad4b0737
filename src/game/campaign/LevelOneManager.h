#pragma once
// The steps of the first level's scripted intro. When it starts it hides the grenade, the
// HUD, the player and the targets; the intro's animation then calls the steps by name.

#include "platform/engine/Registry.h"

namespace trifront {

class AudioSource;

class LevelOneManager : public Component {
  TRIFRONT_COMPONENT(LevelOneManager)
 public:
  static constexpr const char* kIdleTrigger = "Idle1";

  ObjectHandle jack;  // carries an animator
  ObjectHandle PathAnimator, UI, player, healthBar, weaponSwitcher;
  Handle<AudioSource> source;
  ClipRef breathigSound, jumpSoundEffect;
  ObjectHandle targets, grenade;

  void OnStart() override;

  void TriggerIdleAnimation();
  void SwitchToFirstPerson();
  void PlayBreathingSoundEffect();
  void JumpOnFloorSoundEffect();
};

}  // namespace trifront
