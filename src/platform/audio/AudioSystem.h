#pragma once
// The audio layer's part of the frame: the mixer, the sound card (or the null device) and
// the listener every sound goes through. Install one per engine before scenes load; each
// AudioSource finds it when it is created.
//
// The null device (headless runs, tests, or no sound card) keeps the same play state: at the
// start of each frame it moves every sound on by the frame's real time, so a clip stops
// "playing" once its length has passed. Sounds run in real time, like the sound card: the
// game's time scale does not slow them (set a source's pitch for that).

#include "platform/audio/Mixer.h"
#include "platform/engine/EngineSystem.h"

#include <memory>
#include <vector>

namespace trifront {

class AudioSource;
class Engine;
class SdlAudioDevice;
class VoiceMaker;

class AudioSystem : public EngineSystem {
 public:
  // headless: the null device; otherwise the sound card, falling back to the null device
  // (with an information line) when there is none.
  AudioSystem(Engine& engine, bool headless);
  ~AudioSystem() override;

  bool HasDevice() const;
  Mixer& GetMixer() { return *mixer; }
  const Mixer& GetMixer() const { return *mixer; }

  // The listener: a master volume [0, 1] and a pause that holds every sound where it is.
  void SetListenerVolume(float volume);
  float ListenerVolume() const { return listenerVolume; }
  void SetListenerPaused(bool paused);
  bool ListenerPaused() const { return listenerPaused; }

  // Every source created so far and not destroyed, active or not.
  const std::vector<AudioSource*>& Sources() const { return sources; }
  // The game's sound switch: sets `mute` of every source above. Sources created later keep
  // their own setting.
  void SetMuteOfAllSources(bool mute);
  void StopAllSources();

  void BeginFrame() override;
  void EndFrame() override;

  // For AudioSource.
  SourceId Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  void SendListener();

  Engine& engine;
  std::unique_ptr<Mixer> mixer;
  std::unique_ptr<SdlAudioDevice> device;  // null: the null device
  std::unique_ptr<VoiceMaker> voices;      // speaks the voice lines once there is a device
  double frameCarry = 0;                   // output frames owed to the null device
  float listenerVolume = 1.0f;
  bool listenerPaused = false;
  bool listenerDirty = false;
  uint64_t droppedReported = 0;
  std::vector<AudioSource*> sources;
  SourceId nextSource = 1;
};

}  // namespace trifront
