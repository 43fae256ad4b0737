// What composing levels adds to an environment scene's load: the composer's own work for a
// whole table (rows into level content), and building the pool scene, whose 88 composed
// levels join its 12 hand-made ones while it builds.

#include "game/campaign/LevelComposer.h"
#include "game/campaign/LevelTable.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Diagnostics.h"
#include "platform/content/FolderSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace trifront {
namespace {

constexpr const char* kContent = TRIFRONT_SOURCE_DIR "/content";

void BM_ComposePoolTable(benchmark::State& state) {
  FolderSource source(kContent);
  Diagnostics errors;
  const std::optional<LevelTable> table = LevelTable::Read(source, "levels/pool.json", errors);
  if (!table) {
    state.SkipWithError("levels/pool.json did not read");
    return;
  }
  const LevelComposer composer(*table);
  for (auto _ : state) {
    for (size_t i = 0; i < table->rows.size(); ++i) {
      nlohmann::json level = composer.LevelObject(composer.Compose(i));
      benchmark::DoNotOptimize(level);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(table->rows.size()));
}
BENCHMARK(BM_ComposePoolTable)->Unit(benchmark::kMillisecond);

void BM_BuildPoolSceneWithComposedLevels(benchmark::State& state) {
  Log::SetPrintLevel(LogLevel::Error);
  Engine engine;
  ContentLibrary content(engine, std::make_unique<FolderSource>(kContent));
  Diagnostics errors;
  if (!content.ReadConfig(errors)) {
    state.SkipWithError("config.json did not read");
    return;
  }
  for (auto _ : state) {
    Scene scene(engine, "PoolParty_Gameplay", -1);
    if (!content.BuildScene(scene, errors)) state.SkipWithError("the pool scene did not build");
  }
}
BENCHMARK(BM_BuildPoolSceneWithComposedLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace trifront
