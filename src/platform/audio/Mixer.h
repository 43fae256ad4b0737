#pragma once
// The mixer: a fixed set of voices that play clips into a stereo float stream.
//
// Two threads meet here. The game thread calls the commands (Play, Stop, ...) and the status
// reads; the audio thread (the device callback, or the game thread itself for the null
// device) calls Render or Advance. Commands travel through a lock-free single-producer,
// single-consumer queue and are applied at the start of the next Render; status flows back
// through atomics. Render never allocates, locks or waits.
//
// Voices are preallocated. When all kVoiceCount voices are busy, a new sound takes the voice
// of the sound that matters least (the highest priority number), never one that matters more
// than itself: then the new sound is not played. Among sounds that matter alike, the oldest
// one-shot goes first; failing that the oldest non-looping sound; failing that the oldest
// looping one. The taken sound ends as if stopped.
//
// Output is the sum of every voice times its volume, the one-shot scale and the listener
// volume, clamped to [-1, 1]. Pitch resamples with linear interpolation.

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerCommand.h"
#include "platform/audio/SpscQueue.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace trifront {

class Mixer {
 public:
  static constexpr int kVoiceCount = 32;
  static constexpr size_t kQueueCapacity = 1024;

  // Game thread ----------------------------------------------------------------------------
  // Each returns false (Play: 0) when the queue is full; the command is then lost. Play
  // also refuses an empty clip.
  PlayId Play(SourceId source, const AudioClip& clip, const VoiceParams& params, float volumeScale, bool loop,
              bool oneShot);
  bool Stop(PlayId play);
  bool StopSource(SourceId source);
  bool SetSource(SourceId source, const VoiceParams& params);
  bool SetLoop(PlayId play, bool loop);
  bool SetListener(float volume, bool paused);

  // True from Play until the sound ends, is stopped or loses its voice.
  bool IsActive(PlayId play) const;
  // Seconds into the clip as of the last Render; 0 while queued or once ended.
  float PlaybackSeconds(PlayId play) const;
  int ActiveVoices() const;
  int ActiveVoices(SourceId source) const;
  uint64_t StolenVoices() const { return stolen.load(std::memory_order_relaxed); }
  // Sounds not played because every voice held one that mattered more.
  uint64_t RefusedPlays() const { return refused.load(std::memory_order_relaxed); }
  uint64_t DroppedCommands() const { return dropped; }

  // Audio thread ---------------------------------------------------------------------------
  // Applies the queued commands, then writes `frames` interleaved stereo frames (L, R) to out.
  void Render(float* out, int frames);
  // The same without producing sound: voices move on as if `frames` had been played.
  void Advance(int frames);

 private:
  struct Voice {
    const AudioClip* clip = nullptr;  // null: free
    double position = 0;              // frames into the clip
    VoiceParams params;
    float volumeScale = 1.0f;
    bool loop = false;
    bool oneShot = false;
    PlayId play = 0;
    SourceId source = 0;
    uint64_t startOrder = 0;
  };
  struct VoiceStatus {
    std::atomic<PlayId> play{0};
    std::atomic<SourceId> source{0};
    std::atomic<float> seconds{0};
  };

  bool Submit(const MixerCommand& command);
  void Apply(const MixerCommand& command);
  void Start(const MixerCommand& command);
  // The voice a sound of this priority may take, or -1 when each holds one that matters more.
  int PickVoice(int priority) const;
  void Free(int index);
  void Process(float* out, int frames);
  // Moves a voice on by `frames` output frames, adding its sound to out when out is set.
  // Returns false when the sound ended.
  bool Run(Voice& voice, float* out, int frames, float gain) const;

  SpscQueue<MixerCommand, kQueueCapacity> queue;

  // Audio thread only.
  std::array<Voice, kVoiceCount> voices{};
  float listenerVolume = 1.0f;
  bool listenerPaused = false;
  uint64_t startCounter = 0;

  // Written by the audio thread, read by the game thread.
  std::array<VoiceStatus, kVoiceCount> status{};
  std::atomic<PlayId> lastStarted{0};  // the newest Play the audio thread has taken
  std::atomic<uint64_t> stolen{0};
  std::atomic<uint64_t> refused{0};

  // Game thread only.
  PlayId nextPlay = 1;
  uint64_t dropped = 0;
};

}  // namespace trifront
