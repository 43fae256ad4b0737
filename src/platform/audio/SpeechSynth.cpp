/*
 * Turns text into float samples at the mixer's rate. Speak locks the one process-wide Synth,
 * starts espeak on first use and has it deliver its output to Collect, which gathers the pieces in
 * `heard`; the finished buffer is then resampled. The lock is held throughout because the pitch,
 * `heard` and the engine's state are shared between calls.
 */
#include "platform/audio/SpeechSynth.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

namespace trifront {

namespace {

struct Synth {
  std::mutex mutex;
  bool tried = false;
  int rate = 0;  // Hz of the synthesizer's output; 0 when it could not start
  std::vector<short> heard;

  static int Collect(short* wav, int frames, espeak_EVENT* events) {
    auto* self = static_cast<Synth*>(events ? events->user_data : nullptr);
    if (self && wav && frames > 0) self->heard.insert(self->heard.end(), wav, wav + frames);
    // Zero tells espeak to go on; 1 would abort the synthesis.
    return 0;
  }

  bool Start() {
    // The first attempt is the only one: after a failure rate is still 0, so later calls return
    // false at once.
    if (tried) return rate > 0;
    tried = true;
    // DONT_EXIT: a missing voice folder must be an answer, not the end of the process.
    const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (r <= 0) {
      Log::Info("speech: no speech synthesizer ({}); voice lines use their synthesized stand-ins", r);
      return false;
    }
    if (espeak_SetVoiceByName("en-us") != EE_OK && espeak_SetVoiceByName("en") != EE_OK) {
      Log::Info("speech: no English voice; voice lines use their synthesized stand-ins");
      return false;
    }
    espeak_SetSynthCallback(&Synth::Collect);
    espeak_SetParameter(espeakRATE, 185, 0);  // words a minute: quick, as over a radio
    rate = r;
    return true;
  }
};

Synth& TheSynth() {
  static Synth synth;
  return synth;
}

// Linear interpolation is enough for a voice that is band-limited by the radio afterwards.
std::vector<float> Resampled(const std::vector<short>& in, int fromRate) {
  // Input samples per output sample. With input at half the output rate step is 0.5: 100 samples
  // become 200, and output 3 reads at 1.5, midway between samples 1 and 2.
  const double step = static_cast<double>(fromRate) / kAudioSampleRate;
  const size_t n = static_cast<size_t>(static_cast<double>(in.size()) / step);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t k = static_cast<size_t>(at);
    const float frac = static_cast<float>(at - static_cast<double>(k));
    const float a = in[k] / 32768.0f;
    // The last sample has no right neighbour, so it serves as its own and nothing is read past the
    // end.
    const float b = (k + 1 < in.size() ? in[k + 1] : in[k]) / 32768.0f;
    out[i] = a + (b - a) * frac;
  }
  return out;
}

}  // namespace

std::optional<std::vector<float>> SpeechSynth::Speak(std::string_view text, float pitch) {
  if (text.empty()) return std::nullopt;
  Synth& s = TheSynth();
  std::lock_guard lock(s.mutex);
  if (!s.Start()) return std::nullopt;
  s.heard.clear();
  espeak_SetParameter(espeakPITCH, static_cast<int>(std::clamp(pitch, 0.0f, 100.0f)), 0);
  // A string_view need not end in a null; the copy does, and the size passed below counts it.
  const std::string words(text);
  const espeak_ERROR err = espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                        nullptr, &s);
  espeak_Synchronize();
  if (err != EE_OK || s.heard.empty()) {
    Log::Error("speech: could not speak \"{}\" (error {})", words, static_cast<int>(err));
    return std::nullopt;
  }
  return Resampled(s.heard, s.rate);
}

}  // namespace trifront
