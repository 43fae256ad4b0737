// CPU time of building and submitting a busy frame: 2,000 mesh renderers seen by one camera
// (a quarter of them moving each frame), the sun's shadow cascades, 4 point lights, some 500
// particles, 100 decals and 300 UI submissions. Headless measures the frame's own work (cull,
// sort, batch, shadow casters, particles, pack instances); windowed adds the GL calls, the
// draw and the present. Counters: objects drawn, draw calls, particles, decals.

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/DecalPool.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePool.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace trifront::render {
namespace {

constexpr int kObjects = 2000;

struct World {
  Engine engine;
  RenderSystem* render = nullptr;
  std::vector<Transform*> moving;

  TextureId picture = kWhiteTexture;
  UiVertex quad[6] = {};

  bool Open(bool headless, RenderQuality quality) {
    RenderConfig config;
    config.headless = headless;
    config.hidden = true;
    config.vsync = false;
    auto system = RenderSystem::Create(config);
    if (!system) return false;
    render = &engine.AddSystem(std::move(system));
    render->SetQuality(quality);
    render->SetFrameRateCap(0);
    engine.RegisterScene({"Bench", 0, [](Scene&) { return true; }});
    engine.LoadSceneNow("Bench");
    SceneObject& camera = engine.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 30, -70});
    camera.GetTransform().LookAt({0, 0, 0});
    camera.AddComponent<Camera>().clearMode = ClearMode::Sky;
    engine.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({50, 30, 0});
    auto& look = engine.CreateObject("Look").AddComponent<RenderSettings>();
    look.sky = true;
    look.shadowDistance = 120;  // the whole field is shadowed
    for (int i = 0; i < 4; ++i) {
      SceneObject& lamp = engine.CreateObject("Lamp");
      lamp.GetTransform().SetPosition({static_cast<float>(i) * 10 - 15, 3, 0});
      lamp.AddComponent<PointLight>().range = 12;
    }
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
    const uint8_t texel[4] = {255, 255, 255, 255};
    picture = render->CreateTexture(1, 1, texel, true);
    for (int i = 0; i < 100; ++i) {
      render->Decals().Place(DecalKind::BulletHole, {static_cast<float>(i % 50) - 25, 0.01f, static_cast<float>(i / 50)},
                             {0, 1, 0}, 0, 1e6f);
    }
    engine.StepFrames(3, 1.0 / 60);  // textures made, meshes uploaded
    for (int i = 0; i < 60; ++i) Frame(static_cast<float>(i));  // the particles build up
    return true;
  }

  void Frame(float t) {
    for (Transform* m : moving) m->SetLocalEulerAngles({0, t, 0});
    // About 500 particles alive: the dust of one hit a frame.
    render->Particles().Play(ParticlePreset::ImpactDust, {std::fmod(t, 20.0f) - 10, 1, 5}, {0, 1, -1});
    render->BeginFrame();
    // A HUD's widgets come in runs that share a texture (text in its font, icons in theirs).
    for (int i = 0; i < 300; ++i) render->SubmitUi(quad, 6, (i / 30) % 2 ? picture : kWhiteTexture);
    render->EndFrame();
  }
};

void RunFrames(benchmark::State& state, bool headless, RenderQuality quality = RenderQuality::High) {
  Log::SetPrinting(false);
  World world;
  if (!world.Open(headless, quality)) {
    state.SkipWithError("no window");
    return;
  }
  float t = 0;
  for (auto _ : state) world.Frame(t += 1);
  const FrameStats& s = world.render->LastFrameStats();
  state.counters["objects"] = s.objectsDrawn;
  state.counters["batches"] = s.batches;
  state.counters["shadowBatches"] = s.shadowBatches;
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["particles"] = s.particles;
  state.counters["decals"] = s.decals;
}

void BM_BusyFrameHeadless(benchmark::State& state) { RunFrames(state, true); }
void BM_BusyFrameHeadlessLow(benchmark::State& state) { RunFrames(state, true, RenderQuality::Low); }
void BM_BusyFrameWithGl(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(BM_BusyFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFrameHeadlessLow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFrameWithGl)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace trifront::render

BENCHMARK_MAIN();
