/*
 * Plays gameplay sounds through two audio sources. The one on this object, fetched at creation,
 * carries the background clips, the mission-failed clip and the reload, throw and claim sounds.
 * The other, set through a registered field, carries the planting loop and the start, death, hit,
 * coin and explosion sounds. Background and planting clips are set as the source's clip and
 * started with Play, while the short effects go out as one-shots and leave that clip in place.
 */
#include "game/audio/GamePlaySoundHandler.h"

#include "game/audio/RandomClip.h"
#include "game/audio/SoundSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace trifront {

TRIFRONT_REGISTER(GamePlaySoundHandler, Component) {
  type.Field("source", &GamePlaySoundHandler::source);
  type.Field("deathClip", &GamePlaySoundHandler::deathClip);
  type.Field("BGSoundsEffect", &GamePlaySoundHandler::BGSoundsEffect);
  type.Field("otherSource", &GamePlaySoundHandler::otherSource);
  type.Field("plantingSound", &GamePlaySoundHandler::plantingSound);
  type.Field("explosionEffect", &GamePlaySoundHandler::explosionEffect);
  type.Field("coinEffect", &GamePlaySoundHandler::coinEffect);
  type.Field("throwSoundEffect", &GamePlaySoundHandler::throwSoundEffect);
  type.Field("reloadingVo", &GamePlaySoundHandler::reloadingVo);
  type.Field("claimAcceptSFX", &GamePlaySoundHandler::claimAcceptSFX);
  type.Field("AtStart", &GamePlaySoundHandler::AtStart);
  type.Field("onEnemyDeath", &GamePlaySoundHandler::onEnemyDeath);
  type.Operation("SetAllAudioSource", &GamePlaySoundHandler::SetAllAudioSource);
  type.Operation("TriggerBGSoundEffect", &GamePlaySoundHandler::TriggerBGSoundEffect);
  type.Operation("TriggerDeathSoundEffect", &GamePlaySoundHandler::TriggerDeathSoundEffect);
  type.Operation("PlayPlantingSound", &GamePlaySoundHandler::PlayPlantingSound);
  type.Operation("StopPlantingSound", &GamePlaySoundHandler::StopPlantingSound);
  type.Operation("PlayExplosionEffect", &GamePlaySoundHandler::PlayExplosionEffect);
  type.Operation("PlayRandomCoinEffect", &GamePlaySoundHandler::PlayRandomCoinEffect);
  type.Operation("TriggerAtStartVO", &GamePlaySoundHandler::TriggerAtStartVO);
  type.Operation("TriggerEnemyHit", &GamePlaySoundHandler::TriggerEnemyHit);
  type.Operation("TriggerMissionFailedSoundEffect", &GamePlaySoundHandler::TriggerMissionFailedSoundEffect);
  type.Operation("TriggerThrowEffectGrenade", &GamePlaySoundHandler::TriggerThrowEffectGrenade);
  type.Operation("TriggerReloadingVO", &GamePlaySoundHandler::TriggerReloadingVO);
  type.Operation("TriggerClaimAcceptSFX", &GamePlaySoundHandler::TriggerClaimAcceptSFX);
}

void GamePlaySoundHandler::OnCreate() {
  // The handler created last takes over Instance from an earlier one.
  Instance = this;
  // Replaces whatever the registered source field held, so this object's own source is the one
  // used.
  source = GetComponent<AudioSource>();
}

// The start line waits for the start rather than creation: other objects of the scene, the
// second source among them, are created after this one.
void GamePlaySoundHandler::OnStart() { TriggerAtStartVO(); }

// Runs at each enabling, so the stored switch is applied again when the component comes back.
void GamePlaySoundHandler::OnEnable() { ApplyStoredSoundSwitch(GetEngine()); }

// The flag goes on unchanged as the mute argument, so true asks for silence.
void GamePlaySoundHandler::SetAllAudioSource(bool isActive) { SetMuteOfEverySource(GetEngine(), isActive); }

void GamePlaySoundHandler::TriggerBGSoundEffect(int soundID) {
  // The negative test comes first because -1 cast to size_t would be a huge index. With three
  // clips, 0 to 2 are valid.
  if (soundID < 0 || static_cast<size_t>(soundID) >= BGSoundsEffect.size()) {
    Log::Error("game sound: no background clip {} (there are {})", soundID, BGSoundsEffect.size());
    return;
  }
  PlayOnSource(BGSoundsEffect[static_cast<size_t>(soundID)]);
}

void GamePlaySoundHandler::TriggerDeathSoundEffect() { PlayRandomOneShot(otherSource.Get(), deathClip, GetRandom()); }

void GamePlaySoundHandler::PlayPlantingSound() {
  AudioSource* s = otherSource.Get();
  if (!s) return;
  // The clip and the loop flag stay on the shared source, so the sound goes on until
  // StopPlantingSound is called.
  s->clip = plantingSound;
  s->loop = true;
  s->Play();
}

void GamePlaySoundHandler::StopPlantingSound() {
  AudioSource* s = otherSource.Get();
  if (!s) return;
  s->Stop();
  // Cleared so that a clip played on this source later does not repeat; the planting clip itself
  // stays assigned.
  s->loop = false;
}

void GamePlaySoundHandler::PlayExplosionEffect() {
  if (AudioSource* s = otherSource.Get()) s->PlayOneShot(explosionEffect);
}

void GamePlaySoundHandler::PlayRandomCoinEffect() {
  // Each coin draws a new value from 0.3 to 0.8, where the grenade throw passes a fixed 1.0.
  if (AudioSource* s = otherSource.Get()) s->PlayOneShot(coinEffect, GetRandom().Range(0.3f, 0.8f));
}

void GamePlaySoundHandler::TriggerAtStartVO() { PlayRandomOneShot(otherSource.Get(), AtStart, GetRandom()); }

// Draws from the onEnemyDeath clips, while TriggerDeathSoundEffect draws from deathClip.
void GamePlaySoundHandler::TriggerEnemyHit() { PlayRandomOneShot(otherSource.Get(), onEnemyDeath, GetRandom()); }

void GamePlaySoundHandler::TriggerMissionFailedSoundEffect() {
  AudioSource* s = source.Get();
  if (!s) return;
  // Lets the clip be heard even if the source was muted before; nothing here mutes it again.
  s->mute = false;
  // Index 2 is reserved for the failure clip, so the list needs at least three entries.
  if (BGSoundsEffect.size() <= 2) {
    Log::Error("game sound: no mission-failed clip (background clip 2; there are {})", BGSoundsEffect.size());
    return;
  }
  // A looping background clip would otherwise leave the flag set and make the failure clip repeat.
  s->loop = false;
  PlayOnSource(BGSoundsEffect[2]);
}

void GamePlaySoundHandler::TriggerThrowEffectGrenade() {
  if (AudioSource* s = source.Get()) s->PlayOneShot(throwSoundEffect, 1.0f);
  Log::Info("Trigger Throw Effect");
}

void GamePlaySoundHandler::TriggerReloadingVO() { PlayRandomOneShot(source.Get(), reloadingVo, GetRandom()); }

void GamePlaySoundHandler::TriggerClaimAcceptSFX() {
  if (AudioSource* s = source.Get()) s->PlayOneShot(claimAcceptSFX);
}

// Replaces the source's current clip, so a background clip and the mission-failed clip cannot both
// be assigned. The loop flag is left alone; callers that care must set it first.
void GamePlaySoundHandler::PlayOnSource(const ClipRef& clip) {
  AudioSource* s = source.Get();
  if (!s) return;
  s->clip = clip;
  s->Play();
}

}  // namespace trifront
