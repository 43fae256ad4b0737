#pragma once
// Words to samples through the system's speech synthesizer. The synthesizer keeps one state
// for the whole process, so calls are serialised here; each takes a few tens of milliseconds,
// which is why the game speaks on a worker thread (VoiceMaker), never on the game thread.

#include <optional>
#include <string_view>
#include <vector>

namespace trifront {

class SpeechSynth {
 public:
  // Mono samples at kAudioSampleRate in [-1, 1]; nothing when the synthesizer or its voice
  // data is missing or the text is empty. pitch: 0 to 100, 50 is the voice's own.
  static std::optional<std::vector<float>> Speak(std::string_view text, float pitch);
};

}  // namespace trifront
