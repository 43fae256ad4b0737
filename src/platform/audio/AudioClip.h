#pragma once
// A sound in memory: mono float samples at a fixed rate. Clips are made once and never
// change or move afterwards, so the mixer may read them from the audio thread.

#include <cstdint>
#include <string>
#include <vector>

namespace trifront {

inline constexpr int kAudioSampleRate = 48000;  // Hz, of every clip and of the mixer output

struct AudioClip {
  std::string name;
  std::vector<float> samples;  // [-1, 1]
  int sampleRate = kAudioSampleRate;

  uint32_t Frames() const { return static_cast<uint32_t>(samples.size()); }
  float LengthSeconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

}  // namespace trifront
