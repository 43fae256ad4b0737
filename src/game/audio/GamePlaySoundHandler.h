#pragma once
// The environment scene's sound handler (tagged "GP_SoundManager"): the sound switch for every
// source of the scene, a voice line at the start, and one operation per game sound.
// `source` carries the background and result clips, the grenade throw, the reload voice line
// and the claim sound; `otherSource` the start voice line, deaths, planting, explosions, coins
// and enemy hits.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class AudioSource;

class GamePlaySoundHandler : public Component {
  TRIFRONT_COMPONENT(GamePlaySoundHandler)
 public:
  static inline Handle<GamePlaySoundHandler> Instance;

  Handle<AudioSource> source;            // taken from this object when created
  std::vector<ClipRef> deathClip;        // soldiers' death screams
  std::vector<ClipRef> BGSoundsEffect;   // background and result clips; 2 is the mission-failed clip
  Handle<AudioSource> otherSource;
  ClipRef plantingSound;
  ClipRef explosionEffect;
  ClipRef coinEffect;
  ClipRef throwSoundEffect;
  std::vector<ClipRef> reloadingVo;
  ClipRef claimAcceptSFX;
  std::vector<ClipRef> AtStart;          // voice lines for the start of the scene
  std::vector<ClipRef> onEnemyDeath;     // enemy-hit sounds

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

  void SetAllAudioSource(bool isActive);  // true mutes
  void TriggerBGSoundEffect(int soundID);
  void TriggerDeathSoundEffect();
  void PlayPlantingSound();  // loops until StopPlantingSound
  void StopPlantingSound();
  void PlayExplosionEffect();
  void PlayRandomCoinEffect();
  void TriggerAtStartVO();
  void TriggerEnemyHit();
  void TriggerMissionFailedSoundEffect();
  void TriggerThrowEffectGrenade();
  void TriggerReloadingVO();
  void TriggerClaimAcceptSFX();

 private:
  void PlayOnSource(const ClipRef& clip);
};

}  // namespace trifront
