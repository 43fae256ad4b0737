#pragma once
// A sound source on a scene object: it plays its own clip (Play, Stop, Pause, loop) and any
// number of one-shots on top (PlayOneShot), all through the settings below.
//
//   auto& s = object.AddComponent<AudioSource>();
//   s.clip = {"music_menu"};
//   s.loop = true;
//   s.Play();
//   s.PlayOneShot({"click"}, 0.5f);
//
// Rules:
// - Play starts the clip from its beginning, replacing what the clip was playing; one-shots
//   go on. A change of `clip` takes effect at the next Play.
// - PlayOneShot never touches the clip or other one-shots; its loudness is volume ×
//   volumeScale. It ends by itself (one-shots never loop).
// - volume, pitch, mute and pause apply to everything the source plays, including
//   one-shots already sounding. Field changes reach the mixer at the end of the frame, or at
//   once when the source is next told to play, stop or pause.
// - mute silences without stopping: time goes on, so unmuting resumes mid-sound and a
//   muted clip still ends when its length has passed.
// - Stop ends the clip and the one-shots, which belong to their source; to keep a one-shot
//   going, play it on another source.
// - Pause holds the clip and the one-shots where they are (one-shots started while paused
//   wait too); UnPause goes on. Play while paused restarts the clip and resumes the rest.
// - IsPlaying is about the clip only, and false while paused; VoiceCount counts everything.
// - Disabling the source or deactivating its object stops it; enabling it plays the clip
//   when playOnAwake is set. A disabled source refuses to play (information line).
// - Without an AudioSystem in the engine every call does nothing and nothing plays.

#include "platform/audio/MixerCommand.h"
#include "platform/engine/Registry.h"

#include <string>

namespace trifront {

class AudioSystem;
struct AudioClip;

class AudioSource : public Component {
  TRIFRONT_COMPONENT(AudioSource)
 public:
  ClipRef clip;
  float volume = 1.0f;      // [0, 1]; values outside are clamped (and logged when loaded)
  float pitch = 1.0f;       // playback speed [0, 3], clamped likewise; 0 holds the sound
  bool loop = false;        // the clip starts again when it ends (also changes a playing clip)
  bool mute = false;
  bool playOnAwake = true;  // Play each time the source is enabled, if it has a clip
  int priority = 128;       // [0, 256], clamped: 0 matters most; when voices run out, sounds
                            // that matter less give up theirs first

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);  // volumeScale [>= 0]
  void PlayOneShotNamed(const std::string& clipName);  // for content: "PlayOneShot" with a name

  bool IsPlaying() const;
  bool IsPaused() const { return paused; }
  float PlaybackTime() const;  // seconds into the clip, as of the last mix
  int VoiceCount() const;      // the clip and one-shots sounding, as of the last mix

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  // Hands changed settings to the mixer.
  void Sync();
  VoiceParams Params() const;
  bool CanPlay() const;
  const AudioClip* Resolve(const ClipRef& ref) const;

  AudioSystem* system = nullptr;  // owned by the engine, which destroys sources first
  SourceId sourceId = 0;
  PlayId clipPlay = 0;
  bool paused = false;
  VoiceParams sent;
  bool sentLoop = false;
};

}  // namespace trifront
