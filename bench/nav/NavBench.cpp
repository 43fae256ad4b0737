// Navigation: building the mesh of a 200 m x 200 m scene with 2,000 boxes, loading it from
// the disk cache, and stepping a crowd of 200 agents.

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshLoader.h"
#include "platform/nav/NavSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace trifront {
namespace {

constexpr float kArenaSize = 200.0f;

// A floor with 2,000 boxes of 1 to 4 m across and 0.3 to 3 m high, turned at random: low
// ones are climbed onto, high ones walked around.
NavGeometry Arena() {
  NavGeometry g;
  g.AddFloor(Vec3(0), kArenaSize, kArenaSize);
  Random random(2024);
  for (int i = 0; i < 2000; ++i) {
    const Vec3 half(random.Range(0.5f, 2.0f), random.Range(0.15f, 1.5f), random.Range(0.5f, 2.0f));
    const Vec3 at(random.Range(-95.0f, 95.0f), half.y, random.Range(-95.0f, 95.0f));
    g.AddBox(at, half, glm::angleAxis(glm::radians(random.Range(0.0f, 90.0f)), math::kUp));
  }
  return g;
}

std::filesystem::path BenchCacheFolder() {
  auto dir = std::filesystem::temp_directory_path() / "trifront-nav-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// Arguments: worker threads (0: the machine's choice) and tile size in voxels; 1024 voxels
// hold the whole arena in one tile, which is what a solo mesh would cost.
void BM_BuildArena(benchmark::State& state) {
  const NavGeometry arena = Arena();
  NavBuildSettings settings;
  settings.tileSize = int(state.range(1));
  NavMeshBuilder builder(settings);
  builder.SetThreads(int(state.range(0)));
  for (auto _ : state) {
    NavMeshData data;
    std::string error;
    if (!builder.Build(arena, data, error)) state.SkipWithError(error.c_str());
    auto mesh = NavMesh::Create(std::move(data), error);
    benchmark::DoNotOptimize(mesh);
    state.counters["polygons"] = mesh ? mesh->PolygonCount() : 0;
    state.counters["tiles"] = mesh ? mesh->TileCount() : 0;
  }
}
BENCHMARK(BM_BuildArena)
    ->ArgsProduct({{1, 0}, {64, 128, 256, 1024}})
    ->ArgNames({"threads", "tile"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From the geometry to a usable mesh, as a scene load does it: key, file read, checksum,
// tile checks, Detour set-up.
void BM_CachedLoadArena(benchmark::State& state) {
  Log::SetPrinting(false);
  const NavGeometry arena = Arena();
  const NavMeshLoader loader(BenchCacheFolder(), 0);
  loader.Load("arena", arena, NavBuildSettings{});  // builds and stores it
  for (auto _ : state) {
    NavMeshLoad load = loader.Load("arena", arena, NavBuildSettings{});
    if (load.origin != NavMeshOrigin::Cache) state.SkipWithError("cache miss");
    state.counters["bytes"] = double(load.mesh->Data().ByteSize());
    benchmark::DoNotOptimize(load);
  }
}
BENCHMARK(BM_CachedLoadArena)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole engine frame with 200 agents walking to random points of the arena and picking a
// new one on arrival.
void BM_Crowd200(benchmark::State& state) {
  Log::SetPrinting(false);
  Engine engine;
  auto& nav = engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{BenchCacheFolder(), 0}));
  const NavGeometry arena = Arena();
  nav.SetGeometrySource([&](Scene&, NavGeometry& g) { g = arena; });
  engine.RegisterScene({"Arena", 0, [](Scene& scene) {
                          Random random(7);
                          for (int i = 0; i < 200; ++i) {
                            SceneObject& o = scene.CreateObject("Agent" + std::to_string(i));
                            o.GetTransform().SetPosition(Vec3(random.Range(-90.0f, 90.0f), 0, random.Range(-90.0f, 90.0f)));
                            o.AddComponent<NavMeshAgent>();
                          }
                          return true;
                        }});
  engine.LoadSceneNow("Arena");
  std::vector<NavMeshAgent*> agents = engine.FindObjectsOfType<NavMeshAgent>();
  auto retarget = [&] {
    for (NavMeshAgent* a : agents) {
      if (a->IsOnNavMesh() && !a->HasPath()) {
        if (auto p = nav.RandomPointInRadius(a->GetTransform().Position(), 30.0f)) a->SetDestination(*p);
      }
    }
  };
  retarget();
  engine.StepFrames(30, 1.0 / 60);  // paths found, everyone walking
  int placed = 0;
  for (NavMeshAgent* a : agents) placed += a->IsOnNavMesh();
  state.counters["agents"] = placed;
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    state.PauseTiming();
    retarget();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Crowd200)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
