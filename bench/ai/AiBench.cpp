// The soldier AI: a 4-against-3 fight in the Arena to the last soldier of a team, and 1,000
// soldiers perceiving and moving in one scene. CPU time is the process's, so the figures hold
// however busy the machine is.

#include "ArenaFight.h"

#include "platform/ai/AiSystem.h"
#include "platform/ai/Soldier.h"
#include "platform/ai/SoldierGun.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "platform/fps/FpsSystem.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"

#include "support/CpuTime.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace trifront {
namespace {

using bench::CpuSeconds;

std::filesystem::path BenchCache() {
  auto dir = std::filesystem::temp_directory_path() / "trifront-ai-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// us_per_soldier_sim_s: CPU microseconds of the whole frame (physics, AI, crowd, bullets) per
// soldier at the start of the fight, per second of game time, on a 60 Hz step.
void BM_SquadFight(benchmark::State& state) {
  Log::SetPrinting(false);
  double cpu = 0, simulated = 0, soldiers = 0, deaths = 0, shots = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    ArenaFight fight(seed++, BenchCache());
    if (!fight.Loaded()) {
      state.SkipWithError("the Arena did not load");
      break;
    }
    fight.Step();  // the squads spawn
    state.ResumeTiming();
    const double start = CpuSeconds(), begun = fight.Seconds();
    fight.Run(300);
    cpu += CpuSeconds() - start;
    simulated += fight.Seconds() - begun;
    soldiers += fight.Soldiers();
    deaths += double(fight.Deaths().size());
    shots += double(fight.Shots());
  }
  const double n = double(state.iterations());
  state.counters["us_per_soldier_sim_s"] = cpu * 1e6 / ((soldiers / n) * simulated);
  state.counters["fight_seconds"] = simulated / n;
  state.counters["deaths"] = deaths / n;
  state.counters["shots"] = shots / n;
}
BENCHMARK(BM_SquadFight)->Unit(benchmark::kMillisecond)->Iterations(10);

// 1,000 soldiers of two teams over a 160 m square with 300 obstacles, hunting each other
// (search), seeing, taking cover and firing; their guns spawn no bullets, so nobody dies and
// every frame has all of them.
class Crowd1000 {
 public:
  static constexpr int kSoldiers = 1000;
  static constexpr float kSize = 160;

  Crowd1000() {
    engine.SetService<PrefsStore>(&prefs);
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    ai = &engine.AddSystem(std::make_unique<AiSystem>(engine));
    engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{BenchCache(), 0, 1024}));
    engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
    library = ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content"));
    engine.RegisterScene({"Field", 100, [](Scene& scene) {
                            auto box = [&](const Vec3& at, const Vec3& size) {
                              SceneObject& o = scene.CreateObject("Block");
                              o.GetTransform().SetPosition(at);
                              auto& c = o.AddComponent<BoxCollider>();
                              c.size = size;
                              c.walkable = true;
                            };
                            box(Vec3(0, -0.1f, 0), Vec3(kSize, 0.2f, kSize));
                            Random r(99);
                            for (int i = 0; i < 300; ++i) {
                              const float h = r.Range(0, 2) == 0 ? 1.25f : 2.5f;
                              box(Vec3(r.Range(-75.0f, 75.0f), h / 2, r.Range(-75.0f, 75.0f)),
                                  Vec3(r.Range(1.0f, 4.0f), h, r.Range(0.5f, 1.5f)));
                            }
                            return true;
                          }});
    engine.GetRandom().Seed(5);
    if (!library || !engine.LoadSceneNow("Field")) return;
    Diagnostics diagnostics;
    std::string error;
    const SceneObject* soldier =
        library->Templates().Get("soldiers/Soldier", TemplateLibrary::Use::Reference, diagnostics, error);
    if (!soldier) return;
    Random r(7);
    for (int i = 0; i < kSoldiers; ++i) {
      const int team = i % 2;
      const Vec3 at(r.Range(-70.0f, 70.0f) * 0.5f + (team ? 30.0f : -30.0f), 0, r.Range(-70.0f, 70.0f));
      if (auto p = engine.GetSystem<NavSystem>()->NearestPoint(at); !p) continue;
      SceneObject& o = engine.Spawn(*soldier, at, glm::angleAxis(r.Range(0.0f, 6.28f), math::kUp));
      o.GetComponent<AiTarget>()->team = team;
      o.GetComponentInChildren<SoldierGun>()->bullet = TemplateRef{};
      Soldier* s = o.GetComponent<Soldier>();
      s->idleBehaviour = 1;
      s->viewDistance = 30;
    }
    ready = true;
  }

  PrefsStore prefs;
  Engine engine;
  AiSystem* ai = nullptr;
  ContentLibrary* library = nullptr;
  bool ready = false;
};

void BM_Soldiers1000(benchmark::State& state) {
  Log::SetPrinting(false);
  Crowd1000 crowd;
  if (!crowd.ready) {
    state.SkipWithError("the field did not load");
    return;
  }
  crowd.engine.StepFrames(120, 1.0 / 60);  // past the first paths and looks
  const uint64_t rays = crowd.ai->RaysCast(), shots = crowd.ai->ShotsFired();
  double cpu = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    crowd.engine.Step(1.0 / 60);
    cpu += CpuSeconds() - start;
  }
  const double n = double(state.iterations());
  state.counters["cpu_ms_per_frame"] = cpu * 1e3 / n;
  state.counters["soldiers"] = double(crowd.ai->Soldiers().size());
  state.counters["rays_per_frame"] = double(crowd.ai->RaysCast() - rays) / n;
  state.counters["shots_per_frame"] = double(crowd.ai->ShotsFired() - shots) / n;
}
BENCHMARK(BM_Soldiers1000)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace trifront

BENCHMARK_MAIN();
