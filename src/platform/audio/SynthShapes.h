#pragma once
// Sound shapes that several clip families share: tones, chimes, mechanical clacks, noise
// bursts and sweeps. Deterministic like the building blocks they are made of.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace trifront::synth {

enum class Wave { Sine, Triangle, Square, Saw };

// A tone with a linear attack and an exponential decay (tau in seconds).
std::vector<float> Tone(Wave wave, float hz, float seconds, float attack, float decayTau);
// A tone gliding from one frequency to another over its length.
std::vector<float> Glide(Wave wave, float fromHz, float toHz, float seconds, float decayTau);
// Notes one after the other (midi numbers), each `step` seconds after the last, each ringing on.
std::vector<float> Arpeggio(Wave wave, std::initializer_list<float> notes, float step, float ring, float seconds);
// A struck metal bar: a few inharmonic partials, the higher ones dying first.
std::vector<float> Bell(float hz, float seconds, float decayTau);
// A short metallic clack: a band of noise ringing at hz.
std::vector<float> Clack(float hz, float decayTau, float seconds, uint32_t seed);
// Low-passed noise with a quick attack and an exponential decay: thuds, steps, puffs.
std::vector<float> Thud(float cutoffHz, float decayTau, float seconds, uint32_t seed);
// Band-passed noise whose centre sweeps, swelling in and out: whooshes, slides, wind.
std::vector<float> Sweep(float fromHz, float toHz, float q, float seconds, uint32_t seed);
// A voice over a field radio: band-limited, with a squelch of noise at each end.
std::vector<float> Radio(std::vector<float> voice, uint32_t seed);

}  // namespace trifront::synth
