// The menus' two waits a player notices: a cold start of the whole process until the main
// menu takes a tap, and a launch from the menu until the environment scene is loaded.

#include "app/App.h"
#include "app/Systems.h"
#include "game/flow/MainMenuManager.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace trifront {
namespace {

namespace fs = std::filesystem;

const std::string kTrifront = TRIFRONT_BINARY_DIR "/trifront";

struct Folder {
  fs::path path;
  Folder() {
    char name[] = "/tmp/trifront-bench-XXXXXX";
    path = mkdtemp(name);
  }
  ~Folder() { fs::remove_all(path); }
};

int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) return -1;
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Script(const Folder& f, const std::string& name, const std::string& text) {
  const std::string file = (f.path / name).string();
  std::ofstream(file) << text;
  return file;
}

// A returning player (consent accepted, guide done) starts the game; the run ends once the
// main menu has answered a tap on Play.
void BM_StartToInteractiveMenu(benchmark::State& state) {
  Folder f;
  const std::string profile = (f.path / "profile.db").string();
  const std::string first = Script(f, "first.txt",
                                   "click Consent/Dialog/Card/Accept\nwait-until-scene MainMenu\n"
                                   "click MenuCanvas/FlagPanel/Flag0\n");
  if (Run({kTrifront, "--headless", "--profile", profile, "--script", first}) != 0) {
    state.SkipWithError("the first launch failed");
    return;
  }
  const std::string tap = Script(f, "tap.txt",
                                 "wait-until-scene MainMenu\nclick MenuCanvas/MainPanel/Play\n"
                                 "expect-active MenuCanvas/ModePanel true\n");
  for (auto _ : state) {
    if (Run({kTrifront, "--headless", "--profile", profile, "--script", tap}) != 0) {
      state.SkipWithError("the menu did not answer");
      return;
    }
  }
}
BENCHMARK(BM_StartToInteractiveMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The game's own systems and content in this process, on a profile in memory.
struct Game {
  Folder folder;
  PrefsStore prefs;
  AppOptions options;
  Engine engine;
  bool ok = false;

  Game() {
    options.headless = true;
    options.profilePath = (folder.path / "profile.db").string();
    engine.SetService<PrefsStore>(&prefs);
    prefs.SetInt(keys::kIsOT, 1);
    prefs.SetInt(keys::kIsOT1, 1);
    ok = InstallSystems(engine, options) && RegisterScenes(engine, options) && engine.LoadSceneNow("MainMenu");
  }
  std::string Scene() const { return engine.ActiveScene() ? engine.ActiveScene()->Name() : ""; }
};

// From the tap on a level (campaign, tunnel, level 1) until the tunnel scene is the active
// one: the loading sequence, the scene's build and the swap, frame by frame as in the game.
void BM_MenuToEnvironmentScene(benchmark::State& state) {
  Log::SetPrintLevel(LogLevel::Error);
  Game game;
  if (!game.ok) {
    state.SkipWithError("the game did not start");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.engine.LoadSceneNow("MainMenu");
    game.engine.Step(1.0 / 60);
    MainMenuManager* menu = MainMenuManager::Instance.Get();
    menu->OnSelectModeByID(0);
    menu->OnEnvSelection(2);
    state.ResumeTiming();
    menu->GetClickLevelID(1);
    while (game.Scene() != "Tunnel_Gameplay") {
      game.engine.Step(1.0 / 60);
      ++frames;
    }
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MenuToEnvironmentScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the main menu scene from its content file: the part of a start the menu costs.
void BM_LoadMainMenu(benchmark::State& state) {
  Log::SetPrintLevel(LogLevel::Error);
  Game game;
  if (!game.ok) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    game.engine.LoadSceneNow("MainMenu");
    game.engine.Step(1.0 / 60);
  }
}
BENCHMARK(BM_LoadMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
