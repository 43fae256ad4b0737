/*
 * Holds the steps of the first level's intro: it hides the game's objects at the start, then
 * triggers the soldier's animation, the path animator and two sounds when the camera motion's
 * events call for them. It does not bring back what it hid; LevelIntro::EndIntro does that from
 * this component's handles.
 */
#include "game/campaign/LevelOneManager.h"

#include "game/flow/SceneUi.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"

namespace trifront {

TRIFRONT_REGISTER(LevelOneManager, Component) {
  type.Field("jack", &LevelOneManager::jack);
  type.Field("PathAnimator", &LevelOneManager::PathAnimator);
  type.Field("UI", &LevelOneManager::UI);
  type.Field("player", &LevelOneManager::player);
  type.Field("healthBar", &LevelOneManager::healthBar);
  type.Field("weaponSwitcher", &LevelOneManager::weaponSwitcher);
  type.Field("source", &LevelOneManager::source);
  type.Field("breathigSound", &LevelOneManager::breathigSound);
  type.Field("jumpSoundEffect", &LevelOneManager::jumpSoundEffect);
  type.Field("targets", &LevelOneManager::targets);
  type.Field("grenade", &LevelOneManager::grenade);
  type.Operation("TriggerIdleAnimation", &LevelOneManager::TriggerIdleAnimation);
  type.Operation("SwitchToFirstPerson", &LevelOneManager::SwitchToFirstPerson);
  type.Operation("PlayBreathingSoundEffect", &LevelOneManager::PlayBreathingSoundEffect);
  type.Operation("JumpOnFloorSoundEffect", &LevelOneManager::JumpOnFloorSoundEffect);
}

// The four objects hidden here are the ones LevelIntro::EndIntro shows again, so the two lists
// have to change together.
void LevelOneManager::OnStart() {
  Show(grenade, false);
  Show(UI, false);
  Show(player, false);
  Show(targets, false);
}

void LevelOneManager::TriggerIdleAnimation() {
  const SceneObject* o = jack.Get();
  // Without an object or an animator on it the step does nothing, and the intro plays on.
  if (auto* animator = o ? o->GetComponent<anim::Animator>() : nullptr) animator->SetTrigger(kIdleTrigger);
}

// Shows only the path animator; the player and the HUD stay hidden until the intro ends.
void LevelOneManager::SwitchToFirstPerson() { Show(PathAnimator, true); }

void LevelOneManager::PlayBreathingSoundEffect() {
  if (AudioSource* s = source.Get()) s->PlayOneShot(breathigSound, 1.0f);
}

void LevelOneManager::JumpOnFloorSoundEffect() {
  if (AudioSource* s = source.Get()) s->PlayOneShot(jumpSoundEffect, 1.0f);
}

}  // namespace trifront
