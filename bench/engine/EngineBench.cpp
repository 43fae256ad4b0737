// Per-frame costs of the runtime: ticking components, waiting sequences, spawning.

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

#include <benchmark/benchmark.h>

namespace trifront {
namespace {

// Times one runtime cost at a time on small synthetic scenes: component updates, suspended
// sequences, template spawning, message delivery and tag lookup. Each benchmark takes an engine
// with an empty scene from MakeEngine, fills it before the timed loop, and then times whole engine
// steps, or bare lookups in the tag benchmark. The components defined here are minimal loads, so
// the figures reflect the engine's own work more than theirs. BM_EmptyFrame gives the baseline to
// hold the other step times against.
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
  // At 60 steps a second this wait needs 60 million steps to end, so the sequences stay suspended
  // while they are measured.
  Sequence Wait() { co_await WaitSeconds(1e6f); }
};
TRIFRONT_REGISTER(Idle, Component) {
  type.Field("value", &Idle::value);
  type.Field("link", &Idle::link);
}

std::unique_ptr<Engine> MakeEngine() {
  auto engine = std::make_unique<Engine>();
  // The builder adds nothing and reports success; loading the scene gives the engine the active
  // scene that the benchmarks put their objects in.
  engine->RegisterScene({"Bench", 0, [](Scene&) { return true; }});
  engine->LoadSceneNow("Bench");
  return engine;
}

void BM_UpdateComponents(benchmark::State& state) {
  auto engine = MakeEngine();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine->CreateObject("t").AddComponent<Ticker>();
  // One step before the timing keeps the first frame of the new components out of the figure.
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

// 1,000 copies of a 20-object template, spawned and destroyed in one frame; argument 0 with
// pooling turned off (every copy made and freed), 1 with the template's pool prewarmed.
void BM_SpawnAndDestroyTemplate(benchmark::State& state) {
  auto engine = MakeEngine();
  SceneObject& root = engine->Templates().CreateObject("Root");
  root.AddComponent<Idle>();
  SceneObject* parent = &root;
  for (int i = 1; i < 20; ++i) {
    // Every fourth part starts a new branch at the root, the others extend the current one: Part1
    // to Part3 form a chain of three, then Part4, Part8, Part12 and Part16 each head a chain of
    // four, 19 parts and the root in all.
    SceneObject& o = engine->Templates().CreateObject("Part" + std::to_string(i), i % 4 == 0 ? &root : parent);
    // The link goes to the part made just before, which is not always the tree parent: Part4 hangs
    // from the root but links to Part3, so copies hold references across branches.
    o.AddComponent<Idle>().link = parent;
    parent = &o;
  }
  if (state.range(0) == 0) {
    engine->SetPoolLimit(root, 0);
  } else {
    // As many as are alive at once in the loop below, so the pool can cover a full round of
    // spawns.
    engine->Prewarm(root, 1000);
  }
  std::vector<SceneObject*> copies;
  copies.reserve(1000);
  for (auto _ : state) {
    copies.clear();
    for (int i = 0; i < 1000; ++i) copies.push_back(&engine->Spawn(root, {float(i), 0, 0}, Quat(1, 0, 0, 0)));
    for (SceneObject* c : copies) engine->Destroy(*c);
    // The step is timed as well, so work that Destroy leaves to the frame is counted. The pointers
    // in copies are not used after it; the next round clears them first.
    engine->Step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SpawnAndDestroyTemplate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

enum class Zone { Body, Head };

struct BenchHit {
  TRIFRONT_MESSAGE(BenchHit)
  float amount = 0;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  ObjectHandle attacker{};
  Zone zone = Zone::Body;
  int damageKind = 0;
};

class Victim : public Component {
  TRIFRONT_COMPONENT(Victim)
 public:
  // Nothing here tests the health, so a victim takes hits for as long as the run lasts. Floats
  // near 1e9 are 64 apart, so taking away 1 rounds back to the same value.
  float health = 1e9f;
  void OnHit(const BenchHit& hit) { health -= hit.amount; }
  void Damage(float amount) { health -= amount; }
};
TRIFRONT_REGISTER(Victim, Component) {
  type.Receive(&Victim::OnHit);
  type.Operation("Damage", &Victim::Damage);
}

class Shooter : public Component {
  TRIFRONT_COMPONENT(Shooter)
 public:
  ObjectHandle target;
  bool typed = true;
  // Both branches end in the same subtraction on the victim, OnHit through the message type and
  // Damage through its registered name, so the difference is in delivery. The target is
  // dereferenced unchecked and must be set before the first step.
  void OnUpdate() override {
    if (typed) {
      target->Send(BenchHit{.amount = 1, .point = {1, 2, 3}, .attacker = &Object(), .zone = Zone::Head});
    } else {
      target->Send("Damage", 1.0f);
    }
  }
};
TRIFRONT_REGISTER(Shooter, Component) {}

// A frame of 200 components each sending a hit to a target of its own; argument 1 typed
// messages, 0 the name-based form with one number.
void BM_HitMessages(benchmark::State& state) {
  auto engine = MakeEngine();
  for (int i = 0; i < 200; ++i) {
    SceneObject& victim = engine->CreateObject("victim");
    // Gives the victim a component with no handler for the hit beside the one that has it.
    victim.AddComponent<Idle>();
    victim.AddComponent<Victim>();
    Shooter& s = engine->CreateObject("shooter").AddComponent<Shooter>();
    s.target = &victim;
    s.typed = state.range(0) == 1;
  }
  engine->Step(1.0 / 60);
  for (auto _ : state) engine->Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_HitMessages)->Arg(1)->Arg(0);

// FindWithTag among 2,000 active objects (in trees of 10), the one tagged object made last;
// argument 1 the engine's index, 0 a walk of the scenes for comparison.
void BM_FindWithTag(benchmark::State& state) {
  auto engine = MakeEngine();
  for (int i = 0; i < 200; ++i) {
    SceneObject& root = engine->CreateObject("group");
    root.SetTag("Enemy");
    for (int j = 0; j < 9; ++j) engine->ActiveScene()->CreateObject("member", &root);
  }
  // Child 8 is the last of the nine members of the last group, so a walk in creation order meets
  // it after the other 1,999 objects.
  engine->ActiveScene()->Roots().back()->Child(8)->SetTag("Player");
  const bool indexed = state.range(0) == 1;
  for (auto _ : state) {
    // Must start null on each pass, or the walk's check on found would skip the comparisons from
    // the second pass on.
    SceneObject* found = nullptr;
    if (indexed) {
      found = engine->FindWithTag("Player");
    } else {
      // The callback can't end the walk, so all live objects are visited even after a match; the
      // check on found keeps the first one.
      engine->ForEachLiveObject([&](SceneObject& o) {
        if (!found && o.CompareTag("Player")) found = &o;
      });
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindWithTag)->Arg(1)->Arg(0);

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
