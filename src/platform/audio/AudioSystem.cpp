/*
 * Ties the mixer to the frame: registered sources are synced at the end of each frame, and without
 * a sound card the start of each frame moves the mixer on. Listener changes reach the mixer as
 * queued commands. The mixer has to outlive the device opened on it, so the destructor closes the
 * device before the members go.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/VoiceMaker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>

namespace trifront {

AudioSystem::AudioSystem(Engine& e, bool headless) : engine(e), mixer(std::make_unique<Mixer>()) {
  if (headless) return;
  auto card = std::make_unique<SdlAudioDevice>();
  std::string error;
  if (!card->Open(*mixer, error)) {
    Log::Info("audio: no sound device ({}); sounds play silently", error);
    return;
  }
  device = std::move(card);
  // With a real device, make every clip now rather than in the middle of a fight.
  ClipLibrary::MakeAll();
  voices = std::make_unique<VoiceMaker>();
}

AudioSystem::~AudioSystem() {
  voices.reset();
  // No source is left pointing here: the engine destroys its scenes before its systems.
  if (device) device->Close();
}

bool AudioSystem::HasDevice() const { return device != nullptr; }

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  SendListener();
}

void AudioSystem::SetListenerPaused(bool paused) {
  listenerPaused = paused;
  SendListener();
}

// SetListener returns false when the queue is full; the flag then makes EndFrame send the values
// current by that time.
void AudioSystem::SendListener() { listenerDirty = !mixer->SetListener(listenerVolume, listenerPaused); }

void AudioSystem::SetMuteOfAllSources(bool mute) {
  for (AudioSource* s : sources) s->mute = mute;
}

void AudioSystem::StopAllSources() {
  for (AudioSource* s : sources) s->Stop();
}

void AudioSystem::BeginFrame() {
  if (device) return;
  // The mixer advances by whole frames, so the fraction waits for the next call: 735.6 owed
  // advances 735 and carries 0.6.
  frameCarry += static_cast<double>(engine.GetTime().unscaledDeltaTime) * kAudioSampleRate;
  const double whole = std::floor(frameCarry);
  frameCarry -= whole;
  mixer->Advance(static_cast<int>(whole));
}

void AudioSystem::EndFrame() {
  for (AudioSource* s : sources) s->Sync();
  if (listenerDirty) SendListener();
  if (mixer->DroppedCommands() != droppedReported) {
    Log::Error("audio: {} commands lost; the mixer's queue of {} was full",
               mixer->DroppedCommands() - droppedReported, Mixer::kQueueCapacity);
    droppedReported = mixer->DroppedCommands();
  }
}

SourceId AudioSystem::Register(AudioSource& source) {
  sources.push_back(&source);
  return nextSource++;
}

// The last source fills the gap, so the list does not keep its order, and no loop over it may
// unregister a source.
void AudioSystem::Unregister(AudioSource& source) {
  auto it = std::find(sources.begin(), sources.end(), &source);
  if (it == sources.end()) return;
  *it = sources.back();
  sources.pop_back();
}

}  // namespace trifront
