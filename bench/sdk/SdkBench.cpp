// What the SDK backends cost the game: the per-frame pump when nothing is pending, an event
// with a few subscribers, and the two file writes (an analytics line, a saved report).

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace trifront {
namespace {

// Makes a new, uniquely named folder on each call, so runs don't share files; the caller removes
// it when done. mkdtemp writes the final name over the X's in place, which is why the pattern is a
// mutable string, and the returned pointer is copied into a path before that string dies.
std::filesystem::path BenchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trifront-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

void BM_IdleSdkFrame(benchmark::State& state) {
  Log::SetPrinting(false);
  Engine engine;
  const auto folder = BenchFolder();
  SdkSystem& sdk = SdkSystem::Install(engine, {folder, false, false, false});
  for (auto _ : state) {
    // The two calls are made directly instead of through Engine::Step, so the engine's own frame
    // work stays out of the figure.
    sdk.BeginFrame();
    sdk.Update();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_IdleSdkFrame);

void BM_EmitToEightSubscribers(benchmark::State& state) {
  Signal<AdPlacement> signal;
  std::vector<Connection> connections;
  int sum = 0;
  // All eight lambdas add to the same sum by reference, so one Emit performs eight additions.
  for (int i = 0; i < 8; ++i) connections.push_back(signal.Connect([&sum](AdPlacement p) { sum += static_cast<int>(p); }));
  for (auto _ : state) signal.Emit(AdPlacement::OnPause);
  // Nothing else reads sum, so this keeps the compiler from discarding the subscribers' additions.
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EmitToEightSubscribers);

void BM_AnalyticsLine(benchmark::State& state) {
  Log::SetPrinting(false);
  const auto folder = BenchFolder();
  FileAnalytics analytics(folder / "analytics.jsonl");
  analytics.Initialise();
  for (auto _ : state) analytics.ProgressionEvent(ProgressionStatus::Start, "Solo Match Completed");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsLine);

void BM_AchievementReportSaved(benchmark::State& state) {
  Log::SetPrinting(false);
  Engine engine;
  const auto folder = BenchFolder();
  SdkSystem& sdk = SdkSystem::Install(engine, {folder, false, false, false});
  LocalGameServices& services = sdk.Services();
  services.Initialise({});
  // Sign-in is completed by stepping frames before the timed loop starts, so its cost is not
  // measured.
  services.Authenticate({});
  while (!services.IsAuthenticated()) engine.Step(1.0 / 60);
  // The engine is not stepped here, so only work done inside the call itself is timed.
  for (auto _ : state) services.ReportProgress("rookie", 0, {});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AchievementReportSaved)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
