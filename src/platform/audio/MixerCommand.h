#pragma once
// What the game thread tells the mixer. Commands are plain values copied through a lock-free
// queue, so the audio thread never allocates or waits for the game.

#include <cstdint>

namespace trifront {

struct AudioClip;

using PlayId = uint64_t;    // one playback of a clip; 0 is none. Never reused.
using SourceId = uint32_t;  // the sound source a playback belongs to; 0 is none.

// The settings a source applies to every sound it plays.
struct VoiceParams {
  float volume = 1.0f;  // [0, 1]
  float pitch = 1.0f;   // playback speed [0, 3]; 0 holds the sound where it is
  bool muted = false;   // silent, but the sound goes on in time
  bool paused = false;  // held where it is, silent
  int priority = 128;   // [0, 256]: 0 matters most. When voices run out, a sound never takes
                        // the voice of one that matters more (the player's own gun keeps
                        // sounding while soldiers fire)
  friend bool operator==(const VoiceParams&, const VoiceParams&) = default;
};

enum class MixerOp : uint8_t { Play, Stop, StopSource, SetSource, SetLoop, SetListener };

struct MixerCommand {
  MixerOp op = MixerOp::Play;
  bool loop = false;     // Play, SetLoop
  bool oneShot = false;  // Play: a one-shot is the first sound taken when voices run out
  bool paused = false;   // SetListener
  SourceId source = 0;   // Play, StopSource, SetSource
  PlayId play = 0;       // Play, Stop, SetLoop
  const AudioClip* clip = nullptr;  // Play
  VoiceParams params;               // Play, SetSource
  float volume = 1.0f;              // Play: the one-shot's volume scale [>= 0]; SetListener: master volume
};

}  // namespace trifront
