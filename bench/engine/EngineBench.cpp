// Per-frame costs of the runtime: ticking components, waiting sequences, spawning.

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

#include <benchmark/benchmark.h>

namespace trifront {
namespace {

class Ticker : public Component {
  TRIFRONT_COMPONENT(Ticker)
 public:
  int ticks = 0;
  void OnUpdate() override { ++ticks; }
};
TRIFRONT_REGISTER(Ticker, Component) {}

class Idle : public Component {
  TRIFRONT_COMPONENT(Idle)
 public:
  float value = 1;
  ObjectHandle link;
  Sequence Wait() { co_await WaitSeconds(1e6f); }
};
TRIFRONT_REGISTER(Idle, Component) {
  type.Field("value", &Idle::value);
  type.Field("link", &Idle::link);
}

std::unique_ptr<Engine> MakeEngine() {
  auto engine = std::make_unique<Engine>();
  engine->RegisterScene({"Bench", 0, [](Scene&) { return true; }});
  engine->LoadSceneNow("Bench");
  return engine;
}

void BM_UpdateComponents(benchmark::State& state) {
  auto engine = MakeEngine();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine->CreateObject("t").AddComponent<Ticker>();
  engine->Step(1.0 / 60);
  for (auto _ : state) engine->Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);  // items/s: components ticked
}
BENCHMARK(BM_UpdateComponents)->Arg(10000);

void BM_WaitingSequences(benchmark::State& state) {
  auto engine = MakeEngine();
  Idle& idle = engine->CreateObject("s").AddComponent<Idle>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) idle.StartSequence(idle.Wait());
  for (auto _ : state) engine->Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WaitingSequences)->Arg(10000);

void BM_EmptyFrame(benchmark::State& state) {
  auto engine = MakeEngine();
  for (auto _ : state) engine->Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

// 1,000 copies of a 20-object template, spawned and destroyed in one frame.
void BM_SpawnAndDestroyTemplate(benchmark::State& state) {
  auto engine = MakeEngine();
  SceneObject& root = engine->Templates().CreateObject("Root");
  root.AddComponent<Idle>();
  SceneObject* parent = &root;
  for (int i = 1; i < 20; ++i) {
    SceneObject& o = engine->Templates().CreateObject("Part" + std::to_string(i), i % 4 == 0 ? &root : parent);
    o.AddComponent<Idle>().link = parent;
    parent = &o;
  }
  for (auto _ : state) {
    std::vector<SceneObject*> copies;
    copies.reserve(1000);
    for (int i = 0; i < 1000; ++i) copies.push_back(&engine->Spawn(root, {float(i), 0, 0}, Quat(1, 0, 0, 0)));
    for (SceneObject* c : copies) engine->Destroy(*c);
    engine->Step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SpawnAndDestroyTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
