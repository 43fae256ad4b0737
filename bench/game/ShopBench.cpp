// Opening the main menu's shop: the frame in which the panel appears, its item's model is built
// from the weapon's template and first drawn on the stand, and the frame after it (which waits
// for the first to reach the screen); the same two frames with the shop already open, for
// comparison; and showing each of the twelve items for the first time. Arguments: 0 headless
// (CPU only), 1 in a hidden window with GL (needs a display; Xvfb draws with Mesa on the CPU).

#include "app/App.h"
#include "app/Systems.h"
#include "game/economy/InventoryHandler.h"
#include "game/profile/GameplayStatistic.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
    state.ResumeTiming();
    menu.Open();
    menu.engine.StepFrames(2, kFrame);
  }
}
BENCHMARK(BM_OpenShop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenShopSteadyFrames(benchmark::State& state) {
  Menu menu(state.range(0) != 0);
  if (!menu.ok || !menu.Fresh()) {
    state.SkipWithError("the game's systems did not start (a window needs a display)");
    return;
  }
  menu.Open();
  menu.engine.StepFrames(30, kFrame);
  for (auto _ : state) menu.engine.StepFrames(2, kFrame);
}
BENCHMARK(BM_OpenShopSteadyFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    InventoryHandler* shop = InventoryHandler::Instance.Get();
    state.ResumeTiming();
    for (int item = 0; item < InventoryHandler::kItems; ++item) {
      shop->OnWeaponClick(item);
      menu.engine.Step(kFrame);
    }
  }
  state.SetItemsProcessed(state.iterations() * InventoryHandler::kItems);
}
BENCHMARK(BM_FirstShowOfEachItem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
