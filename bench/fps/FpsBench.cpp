// The shooter framework's frame costs: a frame of the Range with the player firing an
// automatic weapon, 64 projectiles in flight and 30 hit-scan shots; and the player's own
// update (input, movement, look, weapon) on its own. CPU time is the process's, so the
// figures hold however busy the machine is.

#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "platform/fps/Bullet.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/input/BindingParser.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"

#include "support/CpuTime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace trifront {
namespace {

using bench::CpuSeconds;

// The Range as the game loads it, without a window: physics, input, the shooter system.
struct Range {
  PrefsStore prefs;  // in memory: the shot counters are written as in play, without a disk
  Engine engine;
  fps::FpsSystem* system = nullptr;
  fps::PlayerEventHandler* hub = nullptr;
  fps::WeaponHandler* weapons = nullptr;
  ContentLibrary* library = nullptr;
  bool loaded = false;

  Range() {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    system = &engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
    auto& in = engine.AddSystem(std::make_unique<input::InputSystem>(engine));
    engine.SetService<PrefsStore>(&prefs);
    const FolderSource source(TRIFRONT_SOURCE_DIR "/content");
    Diagnostics errors;
    input::InputBindings bindings;
    input::ReadBindings(source, errors, bindings);
    in.SetBindings(std::move(bindings));
    library = ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content"));
    if (!library) return;
    if (!engine.LoadSceneNow("Range")) return;
    SceneObject* player = engine.FindWithTag("Player");
    hub = player->GetComponent<fps::PlayerEventHandler>();
    weapons = player->GetComponentInChildren<fps::WeaponHandler>(true);
    weapons->SelectWeaponByName("4AssaultRifle");
    engine.StepFrames(60, 1.0 / 60);
    loaded = true;
  }
  // Loaded, with the rifle firing; else the benchmark is skipped.
  bool Ready(benchmark::State& state) {
    if (!loaded) {
      state.SkipWithError("the Range did not load");
      return false;
    }
    Arm();
    return true;
  }
  // Never runs dry: the benchmark measures firing, not reloading.
  void Arm() {
    fps::Weapon* w = weapons->Current();
    w->magazineSize = w->roundsInMagazine = 1 << 30;
    hub->Attack.TryStart();
  }
};

// ms_cpu: CPU milliseconds of one 60 Hz frame of the Range (physics, the player, the weapon
// firing at 600 rounds a minute, 64 soldier bullets kept in flight and the spawns that
// replace those that landed, 30 soldiers' hit-scan shots at the targets and walls). No
// renderer: the impact effects' particles and decals are the renderer's to measure.
void BM_RangeFiringFrame(benchmark::State& state) {
  Log::SetPrinting(false);
  Range range;
  if (!range.Ready(state)) return;
  Diagnostics diagnostics;
  std::string error;
  const SceneObject* bullet =
      range.library->Templates().Get("fps/SoldierBullet", TemplateLibrary::Use::Reference, diagnostics, error);
  if (!bullet) {
    state.SkipWithError("no fps/SoldierBullet template");
    return;
  }
  Random& random = range.engine.GetRandom();
  double cpu = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    // Keep 64 in flight, fired from up range toward the firing line.
    while (range.system->BulletsInFlight() < 64) {
      const Vec3 from{random.Range(-8.0f, 8.0f), 1.5f, random.Range(30.0f, 60.0f)};
      const Vec3 to{random.Range(-6.0f, 6.0f), random.Range(0.5f, 2.0f), -8};
      SceneObject& copy = range.engine.Spawn(*bullet, from, math::LookRotation(to - from));
      copy.GetComponent<fps::Bullet>()->lifetime = 30;
    }
    for (int i = 0; i < 30; ++i) {
      fps::HitScanShot shot;
      shot.origin = {random.Range(-8.0f, 8.0f), 1.5f, 60};
      shot.direction = Vec3(random.Range(-6.0f, 6.0f), random.Range(0.5f, 2.0f), 0) - shot.origin;
      shot.damage = 5;
      range.system->FireHitScan(shot);
    }
    range.engine.Step(1.0 / 60);
    cpu += CpuSeconds() - start;
    ++frames;
  }
  state.counters["ms_cpu"] = cpu * 1000 / double(frames);
  state.counters["in_flight"] = double(range.system->BulletsInFlight());
}
BENCHMARK(BM_RangeFiringFrame)->Unit(benchmark::kMicrosecond);

// us_cpu: CPU microseconds of the player's own update in a frame: the hub's input poll, the
// controller's move (one character sweep), the camera, the weapon handler and the rifle
// firing at 600 rounds a minute into the range (its hit-scan shots included), timed by
// running those components once more between frames.
void BM_PlayerUpdate(benchmark::State& state) {
  Log::SetPrinting(false);
  Range range;
  if (!range.Ready(state)) return;
  SceneObject& player = range.hub->Object();
  auto* input = player.GetComponent<fps::PlayerInput>();
  std::vector<Component*> parts;
  for (Component* c : player.GetComponentsInChildren<Component>()) parts.push_back(c);
  double cpu = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    range.engine.Step(1.0 / 60);  // the rest of the frame, untimed below
    range.hub->moveInput = {0.3f, 0.8f};
    const double start = CpuSeconds();
    input->Gather();
    // What the frame runs for the player alone, in its order.
    for (Component* c : parts) {
      if (c->IsActiveAndEnabled()) c->OnUpdate();
    }
    for (Component* c : parts) {
      if (c->IsActiveAndEnabled()) c->OnLateUpdate();
    }
    cpu += CpuSeconds() - start;
    ++frames;
  }
  state.counters["us_cpu"] = cpu * 1e6 / double(frames);
}
BENCHMARK(BM_PlayerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
