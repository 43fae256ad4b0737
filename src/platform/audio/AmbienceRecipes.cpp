/*
 * Synthesizes the looping ambience and music clips from code. Ambience starts as a bed of filtered
 * noise, over which short sounds are scattered. Music goes through Arrange, which walks a song's
 * chords in sixteenth steps, takes each note from a cache and mixes it into a buffer one loop
 * long. The table at the end pairs clip names with the functions that render them.
 */
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthShapes.h"

#include <array>
#include <cmath>
#include <map>
#include <span>
#include <utility>

namespace trifront {

namespace {
using namespace synth;

// Ambience ---------------------------------------------------------------------------------

// Noise through a low-pass whose cutoff and level drift slowly: wind, water, air in a tunnel.
std::vector<float> Bed(float seconds, float cutoffHz, float driftHz, uint32_t seed) {
  // Rendered one second longer than the loop, matching the one-second crossfade asked for at the
  // end.
  auto out = Silence(seconds + 1.0f);
  Noise noise(seed);
  LowPass lp1(cutoffHz), lp2(cutoffHz);
  Phase drift, gust;
  for (size_t i = 0; i < out.size(); ++i) {
    // With both sines in [-1, 1], swell runs from 0.2 to 1.0. The cutoff factor 0.5 + swell then
    // runs from 0.7 to 1.5, so a 500 Hz bed moves between 350 and 750 Hz.
    const float swell = 0.6f + 0.25f * drift.Sine(driftHz) + 0.15f * gust.Sine(driftHz * 2.7f);
    if (i % 64 == 0) {
      lp1.SetCutoff(cutoffHz * (0.5f + swell));
      lp2.SetCutoff(cutoffHz * (0.5f + swell));
    }
    out[i] = lp2(lp1(noise.Next())) * swell;
  }
  return CrossfadeLoop(out, seconds, 1.0f);
}

// Short sounds scattered over a bed at times drawn from a seeded generator.
void Scatter(std::vector<float>& bed, const std::vector<float>& sound, int count, float gain, uint32_t seed) {
  Noise when(seed);
  const float seconds = SecondsAt(bed.size());
  for (int k = 0; k < count; ++k) {
    // Maps a draw in [-1, 1] onto the bed's length: 0.5 becomes 0.75, which is 6 s into an 8 s
    // bed. A second draw varies the gain between 0.6 and 1.0 of what was asked.
    const float at = (when.Next() * 0.5f + 0.5f) * seconds;
    MixInto(bed, sound, gain * (0.6f + 0.4f * std::abs(when.Next())), at, true);
  }
}

// Music --------------------------------------------------------------------------------------

struct Chord {
  float root;  // midi
  bool minor;
};

// At 100 bpm a beat is 0.6 s and a bar 2.4 s, so four bars loop in 9.6 s. The chords are only
// viewed, so their array must outlive the song.
struct Song {
  float bpm;
  std::span<const Chord> bars;  // one chord per 4/4 bar
  float BeatSeconds() const { return 60.0f / bpm; }
  float Seconds() const { return BeatSeconds() * 4.0f * static_cast<float>(bars.size()); }
};

std::vector<float> Pluck(float hz, float seconds) {
  auto out = Silence(seconds);
  Phase saw;
  LowPass lp(3000);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    // The filter closes on a shorter decay than the level's 0.25, so the note starts bright and
    // dulls while it still rings.
    if (i % 32 == 0) lp.SetCutoff(300.0f + 3000.0f * Decay(t, 0.08f));
    out[i] = lp(saw.Saw(hz)) * Rise(t, 0.002f) * Decay(t, 0.25f);
  }
  FadeOut(out, 0.01f);
  return out;
}

std::vector<float> Pad(float hz, float seconds) {
  auto out = Silence(seconds);
  Phase a, b;
  LowPass lp(1100);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float release = std::min(1.0f, (seconds - t) / 0.3f);
    out[i] = lp(a.Saw(hz * 0.997f) + b.Saw(hz * 1.003f)) * Rise(t, 0.4f) * release;
  }
  return out;
}

std::vector<float> Bass(float hz, float seconds) {
  auto out = Tone(Wave::Square, hz, seconds, 0.003f, 0.25f);
  LowPass lp(500);
  for (float& s : out) s = lp(s);
  return out;
}

std::vector<float> Kick() { return Glide(Wave::Sine, 150, 45, 0.3f, 0.12f); }

std::vector<float> Snare() {
  auto out = Sweep(3000, 1500, 0.7f, 0.18f, 300);
  MixInto(out, Tone(Wave::Triangle, 190, 0.12f, 0.001f, 0.04f), 0.7f, 0);
  return out;
}

std::vector<float> Hat() {
  auto out = Clack(8000, 0.015f, 0.05f, 301);
  return out;
}

// Renders a song as a seamless loop: notes that ring past the end wrap to the start.
class Arranger {
 public:
  // Keeps a reference to the song, which must therefore outlive the arranger.
  explicit Arranger(const Song& song) : song(song), out(Silence(song.Seconds())) {}
  // A note at `beat` (from the loop start) lasting `beats`.
  void Add(const std::vector<float>& note, float beat, float gain) {
    MixInto(out, note, gain, beat * song.BeatSeconds(), true);
  }
  float Beats(float beats) const { return beats * song.BeatSeconds(); }
  std::vector<float> Take() { return std::move(out); }

 private:
  const Song& song;
  std::vector<float> out;
};

// The third lies 3 semitones above the root in a minor chord and 4 in a major one: root 45 minor
// gives 48.
float Third(const Chord& c) { return c.root + (c.minor ? 3.0f : 4.0f); }

// Shared by the loops: pads on the chord, a bass on the root, drums by pattern strings
// ("x" hits on that sixteenth).
struct Parts {
  // A part whose gain stays 0 is neither synthesized nor mixed. Patterns are indexed by steps 0 to
  // 15, so each needs at least 16 characters.
  float pad = 0, arp = 0, bass = 0, kick = 0, snare = 0, hat = 0;  // gains
  const char* kickPattern = "x...x...x...x...";
  const char* snarePattern = "....x.......x...";
  const char* hatPattern = "..x...x...x...x.";
  const char* bassPattern = "x.......x.......";
};

// The notes of one song: each depends only on its instrument and pitch, and chords and drum
// hits repeat, so each distinct one is synthesized once.
class NoteCache {
 public:
  enum Instrument { kPad, kPluck, kBass, kKick, kSnare, kHat };
  template <typename Make>
  const std::vector<float>& Get(Instrument instrument, float midi, Make make) {
    // The key has no duration, which holds because one cache serves one song at one tempo. The
    // returned reference survives later insertions, since map nodes do not move.
    auto [at, fresh] = notes.try_emplace({instrument, midi});
    if (fresh) at->second = make();
    return at->second;
  }

 private:
  std::map<std::pair<Instrument, float>, std::vector<float>> notes;
};

std::vector<float> Arrange(const Song& song, const Parts& p) {
  Arranger a(song);
  NoteCache cache;
  const Chord* bars = song.bars.data();
  for (size_t bar = 0; bar < song.bars.size(); ++bar) {
    const Chord& c = bars[bar];
    const float beat0 = 4.0f * static_cast<float>(bar);
    if (p.pad > 0) {
      // The triad an octave up, root, third and fifth: root 45 minor gives 57, 60 and 64, held for
      // the whole bar.
      for (float note : {c.root + 12, Third(c) + 12, c.root + 19}) {
        a.Add(cache.Get(NoteCache::kPad, note, [&] { return Pad(MidiToHz(note), a.Beats(4)); }), beat0, p.pad);
      }
    }
    const float arpNotes[] = {c.root + 24, Third(c) + 24, c.root + 31, Third(c) + 24};
    for (int step = 0; step < 16; ++step) {
      const float beat = beat0 + 0.25f * static_cast<float>(step);
      // Even steps only, so eighth notes: the four arpeggio notes play twice a bar. Each lasts a
      // full beat and overlaps the next.
      if (p.arp > 0 && step % 2 == 0) {
        const float note = arpNotes[(step / 2) % 4];
        a.Add(cache.Get(NoteCache::kPluck, note, [&] { return Pluck(MidiToHz(note), a.Beats(1)); }), beat, p.arp);
      }
      if (p.bass > 0 && p.bassPattern[step] == 'x') {
        const float note = c.root - 12;
        a.Add(cache.Get(NoteCache::kBass, note, [&] { return Bass(MidiToHz(note), a.Beats(1)); }), beat, p.bass);
      }
      if (p.kick > 0 && p.kickPattern[step] == 'x') a.Add(cache.Get(NoteCache::kKick, 0, Kick), beat, p.kick);
      if (p.snare > 0 && p.snarePattern[step] == 'x') a.Add(cache.Get(NoteCache::kSnare, 0, Snare), beat, p.snare);
      if (p.hat > 0 && p.hatPattern[step] == 'x') a.Add(cache.Get(NoteCache::kHat, 0, Hat), beat, p.hat);
    }
  }
  return a.Take();
}

// Roots are MIDI numbers: 48 major, 45 minor, 41 major and 43 major are the chords C, A minor, F
// and G.
constexpr Chord kMenuBars[] = {{48, false}, {45, true}, {41, false}, {43, false}};
constexpr Chord kGameplayBars[] = {{45, true}, {45, true}, {41, false}, {43, false}};
constexpr Chord kTensionBars[] = {{40, true}, {40, true}, {41, false}, {40, true}};

constexpr std::array kRecipes{
    ClipRecipe{"ambience_wind", 0.5f, true, [] { return Bed(8.0f, 500, 0.25f, 400); }},
    ClipRecipe{"ambience_birds", 0.5f, true, [] {
      auto out = Bed(8.0f, 300, 0.125f, 401);
      // Lowered before the chirps are mixed in, so that they keep their own gain and stand out
      // over the bed.
      for (float& s : out) s *= 0.4f;
      Scatter(out, Glide(Wave::Sine, 3200, 4200, 0.09f, 0.05f), 9, 0.5f, 402);
      Scatter(out, Glide(Wave::Sine, 2600, 2000, 0.12f, 0.06f), 6, 0.4f, 403);
      return out;
    }},
    ClipRecipe{"ambience_tunnel", 0.5f, true, [] {
      auto out = Bed(8.0f, 250, 0.125f, 404);
      Phase hum;
      for (float& s : out) s += 0.15f * hum.Sine(55);  // whole cycles in 8 s: loops cleanly
      Scatter(out, Bell(2400, 0.5f, 0.08f), 5, 0.3f, 405);
      return out;
    }},
    ClipRecipe{"ambience_pool", 0.5f, true, [] {
      auto out = Bed(8.0f, 900, 0.5f, 406);
      Scatter(out, Glide(Wave::Sine, 400, 1200, 0.05f, 0.02f), 14, 0.4f, 407);
      return out;
    }},
    ClipRecipe{"music_menu", 0.6f, true, [] {
      Parts p;
      p.pad = 0.25f, p.arp = 0.35f, p.bass = 0.5f, p.kick = 0.6f, p.hat = 0.15f;
      p.kickPattern = "x.......x.......";
      return Arrange({100, kMenuBars}, p);
    }},
    ClipRecipe{"music_gameplay", 0.6f, true, [] {
      Parts p;
      p.pad = 0.15f, p.arp = 0.25f, p.bass = 0.6f, p.kick = 0.8f, p.snare = 0.5f, p.hat = 0.2f;
      p.bassPattern = "x.x.x.x.x.x.x.x.";
      p.hatPattern = "x.xxx.xxx.xxx.xx";
      return Arrange({128, kGameplayBars}, p);
    }},
    ClipRecipe{"music_tension", 0.55f, true, [] {
      Parts p;
      // The arpeggio and snare gains stay 0, leaving pads, bass, kick and hat.
      p.pad = 0.3f, p.bass = 0.5f, p.kick = 0.5f, p.hat = 0.1f;
      p.kickPattern = "x..x......x.....";
      p.bassPattern = "x..x..x...x..x..";
      return Arrange({90, kTensionBars}, p);
    }},
};
}  // namespace

std::span<const ClipRecipe> AmbienceRecipes() { return kRecipes; }

}  // namespace trifront
