/*
 * Translates a component's public fields and calls into mixer commands. Sync compares the current
 * settings with those last accepted and sends the differences; Play and PlayOneShot call it first,
 * so new sounds start from up-to-date settings. The clip is tracked by its own play id, while
 * one-shots are reached only through the source id. Without an audio system the calls return early
 * or report nothing playing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(AudioSource, Component) {
  type.Field("clip", &AudioSource::clip);
  type.Field("volume", &AudioSource::volume);
  type.Field("pitch", &AudioSource::pitch);
  type.Field("loop", &AudioSource::loop);
  type.Field("mute", &AudioSource::mute);
  type.Field("playOnAwake", &AudioSource::playOnAwake);
  type.Field("priority", &AudioSource::priority);
  type.Operation("Play", &AudioSource::Play);
  type.Operation("Stop", &AudioSource::Stop);
  type.Operation("Pause", &AudioSource::Pause);
  type.Operation("UnPause", &AudioSource::UnPause);
  type.Operation("PlayOneShot", &AudioSource::PlayOneShotNamed);
}

void AudioSource::OnCreate() {
  // Content sets these directly; say so when a value will be clamped.
  if (volume < 0 || volume > 1) Log::Error("AudioSource on '{}': volume {} is outside [0, 1]", Object().Path(), volume);
  // These checks only report: the fields keep their values, and Params clamps what is sent.
  if (pitch < 0 || pitch > 3) Log::Error("AudioSource on '{}': pitch {} is outside [0, 3]", Object().Path(), pitch);
  if (priority < 0 || priority > 256) {
    Log::Error("AudioSource on '{}': priority {} is outside [0, 256]", Object().Path(), priority);
  }
  system = GetEngine().GetSystem<AudioSystem>();
  if (system) sourceId = system->Register(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (!system) return;
  Stop();
  system->Unregister(*this);
  // Clearing the pointer turns any later call into a no-op.
  system = nullptr;
}

VoiceParams AudioSource::Params() const {
  return {std::clamp(volume, 0.0f, 1.0f), std::clamp(pitch, 0.0f, 3.0f), mute, paused, std::clamp(priority, 0, 256)};
}

void AudioSource::Sync() {
  if (!system) return;
  Mixer& mixer = system->GetMixer();
  const VoiceParams now = Params();
  // Recorded only when the mixer accepts it, so a refused change still differs from sent and is
  // tried again at the next Sync.
  if (now != sent && mixer.SetSource(sourceId, now)) sent = now;
  if (loop != sentLoop && clipPlay && mixer.SetLoop(clipPlay, loop)) sentLoop = loop;
}

bool AudioSource::CanPlay() const {
  if (!system) return false;
  if (!IsActiveAndEnabled()) {
    Log::Info("AudioSource on '{}' is disabled and cannot play", Object().Path());
    return false;
  }
  return true;
}

const AudioClip* AudioSource::Resolve(const ClipRef& ref) const {
  if (!ref) return nullptr;
  const AudioClip* c = ClipLibrary::Find(ref.name);
  if (!c) Log::Error("AudioSource on '{}': no clip named '{}'", Object().Path(), ref.name);
  return c;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  Mixer& mixer = system->GetMixer();
  // Stops this one play, not the source, so one-shots go on. It comes before the clip is resolved,
  // so a missing clip still ends the old sound.
  if (clipPlay) mixer.Stop(clipPlay);
  clipPlay = 0;
  // Cleared before Sync, so the settings sent also release one-shots held by a pause.
  paused = false;
  Sync();
  const AudioClip* c = Resolve(clip);
  if (!c) return;
  clipPlay = mixer.Play(sourceId, *c, sent, 1.0f, loop, false);
  sentLoop = loop;
}

void AudioSource::Stop() {
  if (!system) return;
  // Stops by source id, which covers the one-shots as well as the clip.
  system->GetMixer().StopSource(sourceId);
  clipPlay = 0;
  paused = false;
}

void AudioSource::Pause() {
  paused = true;
  Sync();
}

void AudioSource::UnPause() {
  paused = false;
  Sync();
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
  if (!CanPlay()) return;
  const AudioClip* c = Resolve(oneShot);
  if (!c) return;
  Sync();
  // The scale travels beside the source's settings rather than in them, so later volume changes
  // still apply to this sound. A negative scale counts as 0, which is silent.
  system->GetMixer().Play(sourceId, *c, sent, std::max(0.0f, volumeScale), false, true);
}

void AudioSource::PlayOneShotNamed(const std::string& clipName) { PlayOneShot(ClipRef{clipName}); }

bool AudioSource::IsPlaying() const { return system && !paused && system->GetMixer().IsActive(clipPlay); }

float AudioSource::PlaybackTime() const { return system ? system->GetMixer().PlaybackSeconds(clipPlay) : 0.0f; }

int AudioSource::VoiceCount() const { return system ? system->GetMixer().ActiveVoices(sourceId) : 0; }

}  // namespace trifront
