// PrefsStore: reads from memory, sets written through to the profile file.
// The profile lives under $TMPDIR (default /tmp); point TMPDIR at the disk to measure.

#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>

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

// What the profile's locking costs a set, measured on SQLite alone with the store's journal
// settings: 0 shares the journal's index with other processes through a file mapped into
// memory, 1 holds the file locked and keeps the index in the process (what the store does).
void BM_SqliteSetByLockingMode(benchmark::State& state) {
  BenchProfile p;
  const std::string path = (p.folder / "raw.db").string();
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  if (state.range(0) == 1) sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs (key, type, value) VALUES ('currentCash', 'int', ?1) "
                     "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  int v = 0;
  for (auto _ : state) {
    sqlite3_bind_int(upsert, 1, ++v);
    benchmark::DoNotOptimize(sqlite3_step(upsert));
    sqlite3_reset(upsert);
  }
  state.SetLabel(state.range(0) == 1 ? "exclusive, index in the process" : "shared, index mapped from -shm");
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteSetByLockingMode)->Arg(0)->Arg(1)->UseRealTime();

void BM_OpenProfile(benchmark::State& state) {
  BenchProfile p;
  std::string path = (p.folder / "profile.db").string();
  p.store.Open((p.folder / "other.db").string());  // a profile is held by one store at a time
  for (auto _ : state) {
    PrefsStore store;
    benchmark::DoNotOptimize(store.Open(path));
  }
}
BENCHMARK(BM_OpenProfile)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
