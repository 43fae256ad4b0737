/*
 * Builds finished mono buffers by running an oscillator or seeded noise through filters and
 * envelopes, one sample at a time. Arpeggio and Bell layer several Tones with MixInto, and Radio
 * frames a filtered voice with two Sweeps. Oscillators, filters and noise are local to a call, so
 * nothing carries over between sounds.
 */
#include "platform/audio/SynthShapes.h"

#include "platform/audio/Synth.h"

#include <cmath>

namespace trifront::synth {

namespace {
float Sample(Phase& phase, Wave wave, float hz) {
  switch (wave) {
    case Wave::Sine: return phase.Sine(hz);
    case Wave::Triangle: return phase.Triangle(hz);
    case Wave::Square: return phase.Square(hz);
    case Wave::Saw: return phase.Saw(hz);
  }
  return 0;
}
}  // namespace

std::vector<float> Tone(Wave wave, float hz, float seconds, float attack, float decayTau) {
  auto out = Silence(seconds);
  Phase phase;
  LowPass soften(6000);  // takes the fizz off square and saw edges
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    out[i] = soften(Sample(phase, wave, hz)) * Rise(t, attack) * Decay(t, decayTau);
  }
  FadeOut(out, 0.005f);
  return out;
}

std::vector<float> Glide(Wave wave, float fromHz, float toHz, float seconds, float decayTau) {
  auto out = Silence(seconds);
  Phase phase;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    // Equal times cover equal ratios, as the ear hears pitch: from 400 to 100 Hz the midpoint is
    // 200, not 250. fromHz is a divisor, so it can't be 0.
    const float hz = fromHz * std::pow(toHz / fromHz, t / seconds);
    out[i] = Sample(phase, wave, hz) * Rise(t, 0.003f) * Decay(t, decayTau);
  }
  FadeOut(out, 0.005f);
  return out;
}

std::vector<float> Arpeggio(Wave wave, std::initializer_list<float> notes, float step, float ring, float seconds) {
  auto out = Silence(seconds);
  float at = 0;
  for (float note : notes) {
    // Each tone lasts to the end of the buffer; a note due after that gets a negative length,
    // hence an empty tone that adds nothing.
    MixInto(out, Tone(wave, MidiToHz(note), seconds - at, 0.004f, ring), 0.6f, at);
    at += step;
  }
  FadeOut(out, 0.02f);
  return out;
}

std::vector<float> Bell(float hz, float seconds, float decayTau) {
  // Partial ratios of a free bar, roughly; the upper ones fade faster.
  static constexpr float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
  static constexpr float gains[] = {1.0f, 0.5f, 0.25f, 0.12f};
  auto out = Silence(seconds);
  for (int k = 0; k < 4; ++k) {
    MixInto(out, Tone(Wave::Sine, hz * ratios[k], seconds, 0.001f, decayTau / (1.0f + k)), gains[k], 0);
  }
  return out;
}

std::vector<float> Clack(float hz, float decayTau, float seconds, uint32_t seed) {
  auto out = Silence(seconds);
  Noise noise(seed);
  BandPass ring(hz, 8.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    // The burst decays here and again below, so its direct part falls as exp(-5t / decayTau),
    // while the filter's ring can outlast it.
    const float burst = noise.Next() * Decay(t, decayTau * 0.25f);
    out[i] = (ring(burst) * 4.0f + burst * 0.3f) * Decay(t, decayTau);
  }
  FadeOut(out, 0.003f);
  return out;
}

std::vector<float> Thud(float cutoffHz, float decayTau, float seconds, uint32_t seed) {
  auto out = Silence(seconds);
  Noise noise(seed);
  LowPass lp1(cutoffHz), lp2(cutoffHz);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    out[i] = lp2(lp1(noise.Next())) * Rise(t, 0.002f) * Decay(t, decayTau);
  }
  FadeOut(out, 0.005f);
  return out;
}

std::vector<float> Sweep(float fromHz, float toHz, float q, float seconds, uint32_t seed) {
  auto out = Silence(seconds);
  Noise noise(seed);
  BandPass band(fromHz, q);
  for (size_t i = 0; i < out.size(); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(out.size());
    // New coefficients cost trigonometry, so they are set every 32 samples; the filter's memory
    // carries over, so the sound runs on unbroken.
    if (i % 32 == 0) band.Set(fromHz * std::pow(toHz / fromHz, u), q);
    // Half a sine wave starts at 0 and ends close to it, so no FadeOut is needed.
    out[i] = band(noise.Next()) * std::sin(3.14159265f * u);
  }
  return out;
}

std::vector<float> Radio(std::vector<float> voice, uint32_t seed) {
  BandPass band(1400, 0.9f);
  for (float& s : voice) s = band(s) * 2.0f;
  // For a voice of V seconds: squelch from 0 to 0.06, voice until V + 0.06, squelch from V + 0.07
  // to V + 0.15, then 0.01 of silence.
  auto out = Silence(SecondsAt(voice.size()) + 0.16f);
  MixInto(out, Sweep(3000, 2500, 3.0f, 0.06f, seed), 0.3f, 0);
  MixInto(out, voice, 1.0f, 0.06f);
  MixInto(out, Sweep(2500, 3000, 3.0f, 0.08f, seed + 1), 0.3f, SecondsAt(voice.size()) + 0.07f);
  return out;
}

}  // namespace trifront::synth
