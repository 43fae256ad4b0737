// PrefsStore: reads from memory, sets written through to the profile file.
// The profile lives under $TMPDIR (default /tmp); point TMPDIR at the disk to measure.

#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using trifront::PrefsStore;

// A profile the size of the game's (some 80 keys), in a folder removed afterwards.
struct BenchProfile {
  std::filesystem::path folder;
  PrefsStore store;
  std::vector<std::string> keys;

  BenchProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trifront-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    trifront::Log::SetPrinting(false);
    store.Open((folder / "profile.db").string());
    for (int i = 0; i < 80; ++i) {
      keys.push_back(fmt::format("key{}", i));
      store.SetInt(keys.back(), i);
    }
    store.SetString("PlayerName", "Guest_4512");
  }
  ~BenchProfile() { std::filesystem::remove_all(folder); }
};

void BM_GetInt(benchmark::State& state) {
  BenchProfile p;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.store.GetInt(p.keys[i]));
    i = (i + 1) % p.keys.size();
  }
}
BENCHMARK(BM_GetInt);

void BM_GetIntLiteralKey(benchmark::State& state) {
  BenchProfile p;
  for (auto _ : state) benchmark::DoNotOptimize(p.store.GetInt("key42"));
}
BENCHMARK(BM_GetIntLiteralKey);

void BM_GetString(benchmark::State& state) {
  BenchProfile p;
  for (auto _ : state) benchmark::DoNotOptimize(p.store.GetString("PlayerName"));
}
BENCHMARK(BM_GetString);

void BM_HasKeyMissing(benchmark::State& state) {
  BenchProfile p;
  for (auto _ : state) benchmark::DoNotOptimize(p.store.HasKey("TDM_Weapon"));
}
BENCHMARK(BM_HasKeyMissing);

void BM_SetIntExistingKey(benchmark::State& state) {
  BenchProfile p;
  int32_t v = 0;
  for (auto _ : state) benchmark::DoNotOptimize(p.store.SetInt("currentCash", ++v));
}
BENCHMARK(BM_SetIntExistingKey)->UseRealTime();

void BM_SetStringExistingKey(benchmark::State& state) {
  BenchProfile p;
  int32_t v = 0;
  for (auto _ : state) benchmark::DoNotOptimize(p.store.SetString("LastClaimed", fmt::format("2024-05-01 10:{}", ++v)));
}
BENCHMARK(BM_SetStringExistingKey)->UseRealTime();

void BM_SetIntMemoryOnly(benchmark::State& state) {
  PrefsStore store;
  int32_t v = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("currentCash", ++v));
}
BENCHMARK(BM_SetIntMemoryOnly);

void BM_OpenProfile(benchmark::State& state) {
  BenchProfile p;
  std::string path = (p.folder / "profile.db").string();
  for (auto _ : state) {
    PrefsStore store;
    benchmark::DoNotOptimize(store.Open(path));
  }
}
BENCHMARK(BM_OpenProfile)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
