// Physics costs per frame: rays in a full level, a fixed step of a level, a character's moves.

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace trifront {
namespace {

// A 200 m square level of 2,000 colliders: boxes (walls, crates, cover), pillars and rocks,
// and a floor; a few on the trigger and the "enemy" layers.
struct Level {
  Engine engine;
  PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>(engine));

  explicit Level(int colliders) {
    engine.RegisterScene({"Bench", 0, [](Scene&) { return true; }});
    engine.LoadSceneNow("Bench");
    Random& r = engine.GetRandom();
    r.Seed(7);
    SceneObject& floor = engine.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {200, 1, 200};
    for (int i = 1; i < colliders; ++i) {
      SceneObject& o = engine.CreateObject("Thing");
      o.GetTransform().SetPosition({r.Range(-100.0f, 100.0f), r.Range(0.0f, 3.0f), r.Range(-100.0f, 100.0f)});
      o.GetTransform().SetEulerAngles({0, r.Range(0.0f, 360.0f), 0});
      switch (i % 4) {
        case 0:
        case 1: o.AddComponent<BoxCollider>().size = {r.Range(0.5f, 6.0f), r.Range(0.5f, 4.0f), r.Range(0.5f, 2.0f)}; break;
        case 2: o.AddComponent<CapsuleCollider>().radius = r.Range(0.2f, 1.0f); break;
        case 3: o.AddComponent<SphereCollider>().radius = r.Range(0.2f, 1.5f); break;
      }
      if (i % 50 == 0) o.GetComponent<Collider>()->isTrigger = true;
      if (i % 10 == 0) o.SetLayer(9);
    }
    physics.SyncTransforms();
  }
};

// Shots from chest height in random directions, as a squad of soldiers and bullets would.
void BM_Raycasts1000PerFrame(benchmark::State& state) {
  Level level(2000);
  const float reach = static_cast<float>(state.range(0));
  Random& r = level.engine.GetRandom();
  std::vector<Vec3> origins, directions;
  for (int i = 0; i < 1000; ++i) {
    origins.push_back({r.Range(-90.0f, 90.0f), 1.5f, r.Range(-90.0f, 90.0f)});
    const float a = r.Range(0.0f, 6.283f);
    directions.push_back({std::cos(a), r.Range(-0.1f, 0.1f), std::sin(a)});
  }
  QueryFilter filter;
  filter.layerMask = ~LayerBit(9);
  size_t hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < origins.size(); ++i) {
      RaycastHit hit;
      hits += level.physics.Raycast(origins[i], directions[i], hit, reach, filter);
    }
  }
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / (static_cast<double>(state.iterations()) * 1000.0);
  state.SetLabel(std::to_string(level.physics.ColliderCount()) + " colliders");
}
BENCHMARK(BM_Raycasts1000PerFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// One fixed step of the level with nothing moving: what the level costs by being there.
void BM_FixedStepOfAStillLevel(benchmark::State& state) {
  Level level(2000);
  const double step = level.engine.GetTime().fixedDeltaTime;
  for (auto _ : state) level.engine.Step(step);
}
BENCHMARK(BM_FixedStepOfAStillLevel)->Unit(benchmark::kMillisecond);

// One fixed step of the level with 50 crates tumbling and 20 characters walking.
void BM_FixedStepOfALevel(benchmark::State& state) {
  Level level(2000);
  Random& r = level.engine.GetRandom();
  for (int i = 0; i < 50; ++i) {
    SceneObject& o = level.engine.CreateObject("Crate");
    o.GetTransform().SetPosition({r.Range(-50.0f, 50.0f), r.Range(5.0f, 20.0f), r.Range(-50.0f, 50.0f)});
    o.AddComponent<BoxCollider>();
    o.AddComponent<Rigidbody>();
  }
  std::vector<CharacterController*> walkers;
  for (int i = 0; i < 20; ++i) {
    SceneObject& o = level.engine.CreateObject("Soldier");
    o.GetTransform().SetPosition({r.Range(-50.0f, 50.0f), 0.2f, r.Range(-50.0f, 50.0f)});
    auto& cc = o.AddComponent<CharacterController>();
    cc.center = {0, 1.1f, 0};
    walkers.push_back(&cc);
  }
  const double step = level.engine.GetTime().fixedDeltaTime;
  int frame = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < walkers.size(); ++i) {
      const float a = static_cast<float>(frame + static_cast<int>(i) * 37) * 0.01f;
      walkers[i]->Move({std::cos(a) * 0.08f, -0.1f, std::sin(a) * 0.08f});
    }
    level.engine.Step(step);
    ++frame;
  }
}
BENCHMARK(BM_FixedStepOfALevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
