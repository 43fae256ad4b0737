// The cost of one audio callback: mixing a device buffer with every voice busy.
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Mixer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using trifront::ClipLibrary;
using trifront::Mixer;

constexpr const char* kClips[] = {"music_gameplay", "ambience_wind", "explosion", "gun_ak47"};

// Fills `voices` voices with looping clips, at mixed pitches when asked.
void Fill(Mixer& mixer, int voices, bool mixedPitch, bool muted) {
  for (int i = 0; i < voices; ++i) {
    const float pitch = mixedPitch ? 0.75f + 0.05f * static_cast<float>(i % 10) : 1.0f;
    mixer.Play(1 + i % 8, *ClipLibrary::Find(kClips[i % 4]), {0.5f, pitch, muted, false}, 1.0f, true, i % 2 == 0);
  }
}

void Callback(benchmark::State& state, bool mixedPitch, bool muted) {
  const int voices = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  Mixer mixer;
  Fill(mixer, voices, mixedPitch, muted);
  std::vector<float> out(2 * static_cast<size_t>(frames));
  for (auto _ : state) {
    mixer.Render(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
  }
  // The real-time budget: the callback must finish well within the buffer's duration.
  state.counters["buffer_us"] = 1e6 * frames / trifront::kAudioSampleRate;
  state.SetItemsProcessed(state.iterations() * frames);
}

void BM_CallbackPitchOne(benchmark::State& s) { Callback(s, false, false); }
void BM_CallbackMixedPitch(benchmark::State& s) { Callback(s, true, false); }
void BM_CallbackAllMuted(benchmark::State& s) { Callback(s, true, true); }

BENCHMARK(BM_CallbackPitchOne)->Args({32, 512})->Args({32, 256})->Args({8, 512});
BENCHMARK(BM_CallbackMixedPitch)->Args({32, 512});
BENCHMARK(BM_CallbackAllMuted)->Args({32, 512});

// Commands arriving with the callback: a busy frame's worth of plays and settings.
void BM_CallbackWithCommands(benchmark::State& state) {
  Mixer mixer;
  Fill(mixer, 32, true, false);
  const auto* shot = ClipLibrary::Find("gun_smg");
  std::vector<float> out(2 * 512);
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) mixer.Play(9, *shot, {}, 0.3f, false, true);
    for (int i = 0; i < 8; ++i) mixer.SetSource(1 + i, {0.4f, 1.0f, false, false});
    mixer.Render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_CallbackWithCommands);

}  // namespace

BENCHMARK_MAIN();
