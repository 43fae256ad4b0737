// Opening the main menu's shop: the frame in which the panel appears and its item's model is
// built from the weapon's template and first drawn on the stand, until its pixels can be read
// back (so the drawing is finished, not only queued); the same for a frame of the shop already
// open, for comparison; and showing each of the twelve items for the first time. Arguments:
// 0 headless (CPU only, nothing to read back), 1 in a window with GL (needs a display; Xvfb
// draws with Mesa on the CPU).

#include "app/App.h"
#include "app/Systems.h"
#include "game/economy/InventoryHandler.h"
#include "game/profile/GameplayStatistic.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "platform/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace trifront {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;

struct Menu {
  fs::path folder;
  PrefsStore prefs;
  AppOptions options;
  Engine engine;
  bool ok = false;

  explicit Menu(bool window) {
    char name[] = "/tmp/trifront-shop-bench-XXXXXX";
    folder = mkdtemp(name);
    Log::SetPrintLevel(LogLevel::Error);
    options.headless = !window;
    options.windowWidth = 1920;
    options.windowHeight = 1080;
    options.profilePath = (folder / "profile.db").string();
    engine.SetService<PrefsStore>(&prefs);
    GameplayStatistic::InitialiseProfile(prefs, engine.GetRandom());
    prefs.SetInt(keys::kIsOT, 1);
    prefs.SetInt(keys::kIsOT1, 1);
    prefs.SetInt(keys::kEW, 4);  // the rifle: a model of many parts
    prefs.SetInt(keys::kIsAK47, 1);
    ok = InstallSystems(engine, options) && RegisterScenes(engine, options);
  }
  ~Menu() { fs::remove_all(folder); }

  // A fresh main menu, settled, with the shop closed.
  bool Fresh() {
    if (!engine.LoadSceneNow("MainMenu")) return false;
    engine.StepFrames(30, kFrame);
    return Shop() != nullptr;
  }
  SceneObject* Shop() { return engine.FindPath("MenuCanvas/ShopPanel"); }
  // One frame, and with a window its pixels read back: the frame is then wholly drawn.
  void Frame() {
    engine.Step(kFrame);
    if (options.headless) return;
    int w = 0, h = 0;
    engine.GetSystem<render::RenderSystem>()->ReadPixels(pixels, w, h);
  }
  std::vector<uint8_t> pixels;
  void Open() {
    engine.FindPath("MenuCanvas/MainPanel")->SetActive(false);
    Shop()->SetActive(true);
  }
};

void BM_OpenShop(benchmark::State& state) {
  Menu menu(state.range(0) != 0);
  if (!menu.ok) {
    state.SkipWithError("the game's systems did not start (a window needs a display)");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (!menu.Fresh()) {
      state.SkipWithError("no shop in the main menu");
      return;
    }
    menu.Frame();
    state.ResumeTiming();
    menu.Open();
    menu.Frame();
  }
}
BENCHMARK(BM_OpenShop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShopFrame(benchmark::State& state) {
  Menu menu(state.range(0) != 0);
  if (!menu.ok || !menu.Fresh()) {
    state.SkipWithError("the game's systems did not start (a window needs a display)");
    return;
  }
  menu.Open();
  menu.engine.StepFrames(30, kFrame);
  for (auto _ : state) menu.Frame();
}
BENCHMARK(BM_ShopFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Per item: the click's frame, with the model built the first time it shows.
void BM_FirstShowOfEachItem(benchmark::State& state) {
  Menu menu(state.range(0) != 0);
  if (!menu.ok) {
    state.SkipWithError("the game's systems did not start (a window needs a display)");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (!menu.Fresh()) {
      state.SkipWithError("no shop in the main menu");
      return;
    }
    menu.Open();
    menu.engine.StepFrames(2, kFrame);
    menu.Frame();
    InventoryHandler* shop = InventoryHandler::Instance.Get();
    state.ResumeTiming();
    for (int item = 0; item < InventoryHandler::kItems; ++item) {
      shop->OnWeaponClick(item);
      menu.Frame();
    }
  }
  state.SetItemsProcessed(state.iterations() * InventoryHandler::kItems);
}
BENCHMARK(BM_FirstShowOfEachItem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
