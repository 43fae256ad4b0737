#pragma once
// Building blocks for synthesized clips. Everything here is deterministic: the same calls
// give the same samples on every run (the noise is our own generator, not the library's
// random engines, whose sequences may differ between implementations).

#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trifront::synth {

inline constexpr float kRate = static_cast<float>(kAudioSampleRate);
inline constexpr float kTwoPi = 6.28318530718f;

size_t FramesOf(float seconds);
float SecondsAt(size_t frame);
std::vector<float> Silence(float seconds);

// exp(-t / seconds): 1 at t = 0, 1/e after `seconds`.
float Decay(float t, float seconds);
// Rises linearly from 0 to 1 over `seconds`, then holds at 1.
float Rise(float t, float seconds);
float MidiToHz(float note);

// Scales so the loudest sample is `peak`; leaves silence silent.
void Normalize(std::vector<float>& samples, float peak);
// Ramps the last `seconds` down to 0, so a sound cut short does not click.
void FadeOut(std::vector<float>& samples, float seconds);
// Turns a sound `crossfade` seconds longer than the loop into a seamless loop of
// `loopSeconds`: the overhang is faded into the start.
std::vector<float> CrossfadeLoop(const std::vector<float>& longer, float loopSeconds, float crossfade);
// Adds src times gain into dst from `atSeconds` on; samples past dst's end wrap to its start
// when `wrap` is set (for seamless loops), else are dropped.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, float gain, float atSeconds, bool wrap = false);

// White noise in [-1, 1] (xorshift32).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next();

 private:
  uint32_t state;
};

// A phase in [0, 1) that moves on by a frequency each sample.
class Phase {
 public:
  float Next(float hz);  // returns the phase before the step
  float Sine(float hz);
  float Saw(float hz);
  float Square(float hz, float duty = 0.5f);
  float Triangle(float hz);

 private:
  double phase = 0;
};

// One-pole low-pass, cutoff in Hz.
class LowPass {
 public:
  explicit LowPass(float hz) { SetCutoff(hz); }
  void SetCutoff(float hz);
  float operator()(float x) { return y += a * (x - y); }

 private:
  float a = 1.0f;
  float y = 0.0f;
};

// Biquad band-pass with 0 dB peak, centre in Hz; q is centre over bandwidth.
class BandPass {
 public:
  BandPass(float hz, float q) { Set(hz, q); }
  void Set(float hz, float q);
  float operator()(float x);

 private:
  float b0 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace trifront::synth
