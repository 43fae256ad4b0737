/*
 * Plays menu music and click sounds through one audio source and passes mute changes on to every
 * source. Creation fills in the sound setting when it has not been initialized, publishes the
 * instance other menu code calls through, and fetches the source; the trigger operations then
 * choose a clip by index, and a missing source makes them do nothing.
 */
#include "game/flow/MMSoundHandler.h"

#include "game/audio/SoundSwitch.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"

namespace trifront {

TRIFRONT_REGISTER(MMSoundHandler, Component) {
  type.Field("source", &MMSoundHandler::source);
  type.Field("clips", &MMSoundHandler::clips);
  type.Field("clickClip", &MMSoundHandler::clickClip);
  type.Field("SoundSetUp", &MMSoundHandler::SoundSetUp);
  type.Field("Once", &MMSoundHandler::Once);
  type.Operation("SetAllAudioSource", &MMSoundHandler::SetAllAudioSource);
  type.Operation("TriggerMMSound", &MMSoundHandler::TriggerMMSound);
  type.Operation("TriggerLSSound", &MMSoundHandler::TriggerLSSound);
  type.Operation("TriggerGSSound", &MMSoundHandler::TriggerGSSound);
  type.Operation("TriggerClickSoundEffect", &MMSoundHandler::TriggerClickSoundEffect);
}

void MMSoundHandler::OnCreate() {
  PrefsStore& prefs = GamePrefs(GetEngine());
  // The second key records that the default was written, so a player who later turns sound off
  // keeps that 0 instead of being switched back to 1 at the next creation.
  if (prefs.GetInt(keys::kSoundInitialize) == 0) {
    prefs.SetInt(keys::kIsSound, 1);
    prefs.SetInt(keys::kSoundInitialize, 1);
  }
  Instance = this;
  source = GetComponent<AudioSource>();
}

void MMSoundHandler::OnEnable() { ApplyStoredSoundSwitch(GetEngine()); }

void MMSoundHandler::SetAllAudioSource(bool isActive) { SetMuteOfEverySource(GetEngine(), isActive); }

void MMSoundHandler::TriggerMMSound() { PlayMusic(0); }
void MMSoundHandler::TriggerLSSound() { PlayMusic(1); }
void MMSoundHandler::TriggerGSSound() { PlayMusic(2); }

void MMSoundHandler::PlayMusic(size_t index) {
  AudioSource* s = source.Get();
  if (!s) return;
  // With 2 clips, index 2 is already out of range: it is logged, and the current clip keeps
  // playing because nothing has been assigned yet.
  if (index >= clips.size()) {
    Log::Error("menu sound: no music clip {} (there are {})", index, clips.size());
    return;
  }
  s->clip = clips[index];
  s->Play();
}

void MMSoundHandler::TriggerClickSoundEffect(int clickID) {
  AudioSource* s = source.Get();
  if (!s) return;
  // The sign is tested before the cast, since -1 as a size_t would become a huge number.
  if (clickID < 0 || static_cast<size_t>(clickID) >= clickClip.size()) {
    Log::Error("menu sound: no click sound {} (there are {})", clickID, clickClip.size());
    return;
  }
  // The click is passed as an argument rather than assigned to clip, so the music chosen by
  // PlayMusic stays the source's clip.
  s->PlayOneShot(clickClip[static_cast<size_t>(clickID)]);
}

}  // namespace trifront
