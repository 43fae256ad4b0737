/*
 * Computes the samples, envelopes and filters that clips are built from. The free functions work
 * on whole buffers or single values, while the oscillator, noise and filter objects carry state
 * from one sample to the next, so they must be called once per output sample, in order, with a
 * separate instance for each sound.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace trifront::synth {

// Rounds to the nearest frame; a negative time counts as 0.
size_t FramesOf(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate + 0.5f); }

float SecondsAt(size_t frame) { return static_cast<float>(frame) / kRate; }

std::vector<float> Silence(float seconds) { return std::vector<float>(FramesOf(seconds), 0.0f); }

float Decay(float t, float seconds) { return std::exp(-t / seconds); }

float Rise(float t, float seconds) { return seconds <= 0 ? 1.0f : std::min(1.0f, t / seconds); }

float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& s : samples) s *= scale;
}

void FadeOut(std::vector<float>& samples, float seconds) {
  const size_t n = std::min(samples.size(), FramesOf(seconds));
  // i counts back from the end: with n = 4 the last four samples are scaled by 0.75, 0.5, 0.25 and
  // 0.
  for (size_t i = 0; i < n; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

std::vector<float> CrossfadeLoop(const std::vector<float>& longer, float loopSeconds, float crossfade) {
  const size_t n = std::min(longer.size(), FramesOf(loopSeconds));
  const size_t fade = std::min(longer.size() - n, FramesOf(crossfade));
  std::vector<float> out(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 0; i < fade; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 this is exactly longer[n], the sample that followed the loop's last one, longer[n -
    // 1], so the jump back to the start is continuous.
    out[i] = out[i] * u + longer[n + i] * (1.0f - u);
  }
  return out;
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, float gain, float atSeconds, bool wrap) {
  if (dst.empty()) return;
  const size_t start = FramesOf(atSeconds);
  for (size_t i = 0; i < src.size(); ++i) {
    size_t at = start + i;
    if (at >= dst.size()) {
      if (!wrap) break;
      // Modulo, since src may be long enough to go round dst more than once.
      at %= dst.size();
    }
    dst[at] += src[i] * gain;
  }
}

float Noise::Next() {
  // These shifts never turn a nonzero state into 0, and the constructor rules 0 out, so the noise
  // can't get stuck.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float Phase::Next(float hz) {
  const auto before = static_cast<float>(phase);
  phase += hz / kRate;
  phase -= std::floor(phase);
  return before;
}

float Phase::Sine(float hz) { return std::sin(kTwoPi * Next(hz)); }

float Phase::Saw(float hz) { return 2.0f * Next(hz) - 1.0f; }

float Phase::Square(float hz, float duty) { return Next(hz) < duty ? 1.0f : -1.0f; }

float Phase::Triangle(float hz) {
  const float p = Next(hz);
  return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

void LowPass::SetCutoff(float hz) { a = 1.0f - std::exp(-kTwoPi * std::clamp(hz, 1.0f, kRate / 2) / kRate); }

void BandPass::Set(float hz, float q) {
  const float w = kTwoPi * std::clamp(hz, 1.0f, kRate / 2 - 1) / kRate;
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.01f));
  const float a0 = 1.0f + alpha;
  b0 = alpha / a0;
  b2 = -alpha / a0;
  a1 = -2.0f * std::cos(w) / a0;
  a2 = (1.0f - alpha) / a0;
}

float BandPass::operator()(float x) {
  // There is no x1 term because this band-pass has a b1 of 0; x1 is kept only to become x2.
  const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

}  // namespace trifront::synth
