/*
 * Speaks the voice lines on a worker thread and publishes each as soon as it is ready. Run goes
 * through the table until it ends, stop is set or a line can't be spoken.
 */
#include "platform/audio/VoiceMaker.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SpeechSynth.h"
#include "platform/audio/SynthShapes.h"
#include "platform/audio/VoiceLines.h"
#include "platform/engine/Log.h"

#include <system_error>

namespace trifront {

VoiceMaker::VoiceMaker() {
  try {
    worker = std::thread([this] { Run(); });
  } catch (const std::system_error& e) {
    Log::Error("speech: could not start the speaking thread ({}); voice lines use their stand-ins", e.what());
    done.store(true, std::memory_order_release);
  }
}

VoiceMaker::~VoiceMaker() {
  stop.store(true, std::memory_order_relaxed);
  // Run looks at stop only between lines, so this may wait for the one being spoken.
  if (worker.joinable()) worker.join();
}

void VoiceMaker::Wait() {
  if (worker.joinable()) worker.join();
}

void VoiceMaker::Run() {
  uint32_t seed = 300;
  for (const VoiceLine& line : VoiceLines()) {
    if (stop.load(std::memory_order_relaxed)) break;
    if (ClipLibrary::IsSpoken(line.clip)) continue;
    auto words = SpeechSynth::Speak(line.text, line.pitch);
    if (!words) break;  // no synthesizer: every line keeps its stand-in
    // Radio uses seed and seed + 1, hence steps of 2: 302 and 303, then 304 and 305.
    ClipLibrary::PublishSpoken(line.clip, synth::Radio(std::move(*words), seed += 2));
  }
  done.store(true, std::memory_order_release);
}

}  // namespace trifront
