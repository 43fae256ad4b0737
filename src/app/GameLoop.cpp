#include "app/GameLoop.h"

#include "app/PlayLauncher.h"
#include "app/ResultLine.h"
#include "app/ScriptDriver.h"
#include "app/Systems.h"
#include "game/autopilot/AutopilotSystem.h"
#include "game/campaign/MissionResult.h"
#include "game/economy/SettableWallClock.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace trifront {

namespace {
bool LoadFirstScene(Engine& engine, const AppOptions& options) {
  if (!options.scene.empty()) {
    if (!engine.FindScene(options.scene)) {
      Log::Error("--scene {}: no such scene in the build list", options.scene);
      return false;
    }
    return engine.LoadSceneNow(options.scene);
  }
  if (engine.SceneList().empty()) {
    Log::Error("the build list has no scenes");
    return false;
  }
  return engine.LoadSceneNow(engine.SceneList().front().name);
}

// Prints the run's result line and gives its exit code.
int EndWithResult(Engine& engine, const PlayTarget& target, MissionOutcome outcome) {
  RunResult result;
  result.outcome = outcome;
  result.target = target;
  result.simSeconds = engine.GetTime().realTime;
  result.stats = MissionResult::CurrentStats(engine);
  std::cout << FormatResultLine(result) << std::endl;
  return outcome == MissionOutcome::None ? kExitTimeout : kExitOk;
}
}  // namespace

int RunGame(const AppOptions& options) {
  std::optional<UiScript> script;
  if (!options.script.empty()) {
    std::string error;
    script = UiScript::Load(options.script, error);
    if (!script) {
      std::fprintf(stderr, "trifront: %s\n", error.c_str());
      return kExitUsage;
    }
  }
  // Declared before the engine: components may still store keys while their scene is torn down.
  PrefsStore prefs;
  if (!prefs.Open(PrefsStore::ProfilePath(options.profilePath))) return kExitFailed;
  std::unique_ptr<RealClock> clock;
  if (options.headless) {
    clock = std::make_unique<ManualClock>();
  } else {
    clock = std::make_unique<SteadyClock>();
  }
  Engine engine(std::move(clock));
  engine.SetService<PrefsStore>(&prefs);
  // TRIFRONT_CLOCK stands the wall clock (the daily bonus's waits) at a local time that then
  // runs on with the game, so a test can stand at any day.
  std::unique_ptr<SettableWallClock> wallClock;
  if (const char* at = std::getenv("TRIFRONT_CLOCK"); at && *at) {
    const std::optional<WallClock::LocalTime> start = WallClock::Parse(at);
    if (!start) {
      std::fprintf(stderr, "trifront: TRIFRONT_CLOCK '%s' is not a local date and time YYYY-MM-DD HH:MM:SS\n", at);
      return kExitUsage;
    }
    wallClock = std::make_unique<SettableWallClock>(engine.GetTime(), *start);
    engine.SetService<WallClock>(wallClock.get());
  }
  // Without --seed every launch draws differently (a new player's guest name, the soldiers'
  // choices); --seed makes a run repeatable.
  const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  engine.GetRandom().Seed(seed);
  if (options.headless) {
    // Every headless frame is exactly dt long, however long it took to compute.
    Time& t = engine.GetTime();
    t.SetMaximumDeltaTime(std::max(t.maximumDeltaTime, static_cast<float>(options.dt)));
  }
  // The game keeps its synthesized clips on disk; tests and tools in-process do not.
  ClipLibrary::UseCache(ClipCache::DefaultFolder());
  if (!InstallSystems(engine, options)) return kExitFailed;
  if (!RegisterScenes(engine, options)) return kExitFailed;
  if (!LoadFirstScene(engine, options)) return kExitFailed;
  std::optional<PlayTarget> play;
  if (!options.play.empty()) {
    std::string error;
    play = ParsePlayTarget(options.play, error);
    engine.AddSystem(std::make_unique<PlayLauncher>(engine, *play));
  }
  // After the input and UI systems, so that it drives the controls of the frame they read.
  if (options.autopilot) engine.AddSystem(std::make_unique<AutopilotSystem>(engine, seed));
  // A headless run into a level ends with the mission's result (a UI script decides its own
  // end instead).
  const bool reportResult = options.headless && play && !script;
  // Nothing looks at a headless run's frames unless a UI script reads its layout.
  if (options.headless && !script && options.screenshot.empty()) {
    if (auto* renderSystem = engine.GetSystem<render::RenderSystem>()) renderSystem->SetFramePlanning(false);
  }
  // After every other system, so that each line sees the input phase's work.
  ScriptDriver* driver = script ? &engine.AddSystem(std::make_unique<ScriptDriver>(engine, std::move(*script))) : nullptr;

  for (;;) {
    if (options.frames && engine.GetTime().frameCount >= *options.frames) break;
    if (options.seconds && engine.GetTime().realTime >= *options.seconds - 1e-9) break;
    if (options.headless) {
      engine.Step(options.dt);
    } else {
      engine.Frame();
    }
    if (engine.QuitRequested()) return driver ? driver->Stop("the game quit first") : engine.QuitCode();
    if (driver && driver->Finished()) return driver->ExitCode();
    if (reportResult) {
      const MissionOutcome outcome = MissionResult::Of(engine).Outcome();
      if (outcome != MissionOutcome::None) return EndWithResult(engine, *play, outcome);
    }
  }
  if (driver) return driver->Stop("the run reached its --frames or --seconds limit first");
  if (!options.screenshot.empty()) {
    auto* renderSystem = engine.GetSystem<render::RenderSystem>();
    if (!renderSystem || !renderSystem->SaveScreenshot(options.screenshot)) return kExitFailed;
  }
  if (reportResult) return EndWithResult(engine, *play, MissionOutcome::None);
  return kExitOk;
}

}  // namespace trifront
