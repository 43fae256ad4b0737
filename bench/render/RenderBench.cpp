// CPU time of building and submitting the world's frame: 2,000 mesh renderers seen by one
// camera, a quarter of them moving each frame. Headless measures the frame's own work
// (cull, sort, batch, pack instances); windowed adds the GL calls, the draw and the present.

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace trifront::render {
namespace {

constexpr int kObjects = 2000;

struct World {
  Engine engine;
  RenderSystem* render = nullptr;
  std::vector<Transform*> moving;

  bool Open(bool headless) {
    RenderConfig config;
    config.headless = headless;
    config.hidden = true;
    config.vsync = false;
    auto system = RenderSystem::Create(config);
    if (!system) return false;
    render = &engine.AddSystem(std::move(system));
    engine.RegisterScene({"Bench", 0, [](Scene&) { return true; }});
    engine.LoadSceneNow("Bench");
    SceneObject& camera = engine.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 30, -70});
    camera.GetTransform().LookAt({0, 0, 0});
    camera.AddComponent<Camera>();
    engine.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({50, 30, 0});
    const char* meshes[] = {"Box", "Sphere", "Cylinder", "Cone", "Capsule", "Tree", "Barrel", "Crate"};
    const char* materials[] = {"Red", "Concrete", "Wood"};
    for (int i = 0; i < kObjects; ++i) {
      SceneObject& o = engine.CreateObject("Prop");
      o.GetTransform().SetPosition({static_cast<float>(i % 50) - 25, 0, static_cast<float>(i / 50) - 20});
      auto& r = o.AddComponent<MeshRenderer>();
      r.mesh.name = meshes[i % 8];
      r.material.name = materials[i % 3];
      if (i % 4 == 0) moving.push_back(&o.GetTransform());
    }
    engine.StepFrames(3, 1.0 / 60);  // textures made, meshes uploaded
    return true;
  }

  void Frame(float t) {
    for (Transform* m : moving) m->SetLocalEulerAngles({0, t, 0});
    render->BeginFrame();
    render->EndFrame();
  }
};

void RunFrames(benchmark::State& state, bool headless) {
  Log::SetPrinting(false);
  World world;
  if (!world.Open(headless)) {
    state.SkipWithError("no window");
    return;
  }
  float t = 0;
  for (auto _ : state) world.Frame(t += 1);
  const FrameStats& s = world.render->LastFrameStats();
  state.counters["objects"] = s.objectsDrawn;
  state.counters["batches"] = s.batches;
}

void BM_WorldFrameHeadless(benchmark::State& state) { RunFrames(state, true); }
void BM_WorldFrameWithGl(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(BM_WorldFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrameWithGl)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace trifront::render

BENCHMARK_MAIN();
