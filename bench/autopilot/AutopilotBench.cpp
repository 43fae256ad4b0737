// A mission's costs: loading an environment scene with its navigation mesh already cached
// (in process, until the mesh is in use), and a headless autopilot run of level 12 of each
// environment as its own process, and a deathmatch run to its time limit in each: simulated
// seconds per CPU second and the most resident memory, with the run's result line. Runs go
// on warm caches (see AutopilotRun).
//
//   ./build/bench/autopilot/autopilot_bench

#include "app/App.h"
#include "app/Systems.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "platform/nav/NavSystem.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace trifront {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScenes[] = {"PoolParty_Gameplay", "Tunnel_Gameplay", "Forest_Gameplay"};
constexpr const char* kEnvs[] = {"pool", "tunnel", "forest"};

// A folder for the run's cache and profiles, shared by the benchmarks so the meshes are
// built once; TRIFRONT_CACHE points at it.
const fs::path& BenchFolder() {
  static const fs::path folder = [] {
    char name[] = "/tmp/trifront-autopilot-bench-XXXXXX";
    fs::path p = mkdtemp(name);
    setenv("TRIFRONT_CACHE", (p / "cache").c_str(), 1);
    return p;
  }();
  return folder;
}

// Loads the scene into a headless engine and steps until its mesh is in use; seconds.
double LoadScene(const char* scene) {
  PrefsStore prefs;
  prefs.Open((BenchFolder() / "load.db").string());
  Engine engine;
  engine.SetService<PrefsStore>(&prefs);
  AppOptions options;
  options.headless = true;
  if (!InstallSystems(engine, options) || !RegisterScenes(engine, options)) return -1;
  const auto start = std::chrono::steady_clock::now();
  if (!engine.LoadSceneNow(scene)) return -1;
  auto* nav = engine.GetSystem<NavSystem>();
  for (int i = 0; i < 100000 && nav && !nav->Mesh(); ++i) engine.Step(1.0 / 60);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadEnvironmentWithCachedMesh(benchmark::State& state) {
  Log::SetPrintLevel(LogLevel::Error);
  const char* scene = kScenes[state.range(0)];
  if (LoadScene(scene) < 0) {  // builds and caches the mesh
    state.SkipWithError("the scene did not load");
    return;
  }
  for (auto _ : state) {
    const double seconds = LoadScene(scene);
    state.SetIterationTime(seconds);
  }
  state.SetLabel(scene);
}
BENCHMARK(BM_LoadEnvironmentWithCachedMesh)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

struct ChildRun {
  int exitCode = -1;
  double cpuSeconds = 0;
  double maxResidentMegabytes = 0;
  std::string out;
};

ChildRun RunChild(const std::vector<std::string>& args) {
  ChildRun run;
  const fs::path outFile = BenchFolder() / "out.txt";
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.cpuSeconds = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6 +
                   double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
  run.maxResidentMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  std::ifstream in(outFile);
  std::stringstream text;
  text << in.rdbuf();
  run.out = text.str();
  return run;
}

// sim_s of a result line; -1 without one.
double SimSeconds(const std::string& out) {
  const size_t at = out.find("sim_s=");
  return at == std::string::npos ? -1 : std::atof(out.c_str() + at + 6);
}

// Runs `play` headless under the autopilot for at most `seconds` with seed 1 and reports it.
// The run is measured the second time, as every run after the first goes: its navigation
// mesh and synthesized clips already in the cache folder. The first run's CPU time is
// reported too (first_cpu_ms; its mesh may be built by an earlier benchmark).
void AutopilotRun(benchmark::State& state, const std::string& name, const std::string& play, const char* seconds) {
  const std::string profile = (BenchFolder() / (name + ".db")).string();
  const std::vector<std::string> args = {TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", profile, "--play", play,
                                         "--autopilot", "--seed", "1", "--seconds", seconds};
  fs::remove(profile);
  const ChildRun first = RunChild(args);
  ChildRun run;
  for (auto _ : state) {
    fs::remove(profile);
    run = RunChild(args);
    state.SetIterationTime(run.cpuSeconds);
  }
  state.counters["first_cpu_ms"] = first.cpuSeconds * 1000;
  const double sim = SimSeconds(run.out);
  if (sim < 0) {
    state.SkipWithError("no result line");
    return;
  }
  state.counters["sim_s"] = sim;
  state.counters["sim_per_cpu_s"] = run.cpuSeconds > 0 ? sim / run.cpuSeconds : 0;
  state.counters["max_rss_MB"] = run.maxResidentMegabytes;
  std::string line = run.out.substr(0, run.out.find('\n'));
  state.SetLabel(line);
}

void BM_AutopilotLevel12(benchmark::State& state) {
  const int env = static_cast<int>(state.range(0));
  AutopilotRun(state, "level12-" + std::to_string(env), std::string("campaign:") + kEnvs[env] + ":12", "900");
}
BENCHMARK(BM_AutopilotLevel12)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A match that runs to its time limit: mostly the cost of a frame in play, little of the start.
void BM_AutopilotDeathmatch300s(benchmark::State& state) {
  const int env = static_cast<int>(state.range(0));
  AutopilotRun(state, "deathmatch-" + std::to_string(env), std::string("tdm:") + kEnvs[env] + ":1", "300");
}
BENCHMARK(BM_AutopilotDeathmatch300s)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
