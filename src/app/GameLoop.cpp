#include "app/GameLoop.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace trifront {

bool StartGame(Engine& engine) {
  if (engine.SceneList().empty()) {
    // Until content is loaded from files, the build list holds one empty scene.
    engine.RegisterScene({"Empty", 0, [](Scene&) { return true; }});
  }
  const SceneEntry& first = engine.SceneList().front();
  return engine.LoadSceneNow(first.name);
}

int RunGame(const AppOptions& options) {
  std::unique_ptr<RealClock> clock;
  if (options.headless) {
    clock = std::make_unique<ManualClock>();
  } else {
    clock = std::make_unique<SteadyClock>();
  }
  Engine engine(std::move(clock));
  if (options.seed) engine.GetRandom().Seed(*options.seed);
  if (options.headless) {
    // Every headless frame is exactly dt long, however long it took to compute.
    engine.GetTime().maximumDeltaTime = std::max(engine.GetTime().maximumDeltaTime, static_cast<float>(options.dt));
  } else {
    Log::Error("no window yet: running the game loop without one");
  }
  if (!StartGame(engine)) return 1;

  for (;;) {
    if (options.frames && engine.GetTime().frameCount >= *options.frames) break;
    if (options.seconds && engine.GetTime().realTime >= *options.seconds - 1e-9) break;
    if (options.headless) {
      engine.Step(options.dt);
    } else {
      engine.Frame();
    }
    if (engine.QuitRequested()) return engine.QuitCode();
  }
  return 0;
}

}  // namespace trifront
