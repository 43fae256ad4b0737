// A steady frame of the renderer allocates nothing: every buffer keeps its capacity.

#include "platform/render/DecalPool.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticlePool.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "render/WindowedRender.h"

#include "support/allocations/AllocationCounter.h"

#include <gtest/gtest.h>

namespace trifront::render::testing {
namespace {

// Fills the world with 2,000 renderers of a few kinds, some blended, under the sun's shadows,
// a sky and four point lights; moves a quarter of them every frame and submits UI and debug
// lines, keeps some 500 particles going and 100 decals placed, then counts allocations over
// ten steady frames.
long AllocationsOfSteadyFrames(Engine& engine, RenderSystem& render) {
  SceneObject& camera = engine.CreateObject("Camera");
  camera.GetTransform().SetPosition({0, 20, -50});
  camera.GetTransform().LookAt({0, 0, 0});
  camera.AddComponent<Camera>().clearMode = ClearMode::Sky;
  engine.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({50, 30, 0});
  engine.CreateObject("Look").AddComponent<RenderSettings>().sky = true;
  for (int i = 0; i < 4; ++i) {
    SceneObject& lamp = engine.CreateObject("Lamp");
    lamp.GetTransform().SetPosition({static_cast<float>(i) * 10 - 15, 3, 0});
    lamp.AddComponent<PointLight>().spotAngle = i % 2 ? 60.0f : 0.0f;
  }
  const char* meshes[] = {"Box", "Sphere", "Tree"};
  const char* materials[] = {"Red", "Water", "Checker"};
  std::vector<Transform*> moving;
  for (int i = 0; i < 2000; ++i) {
    SceneObject& o = engine.CreateObject("Prop");
    o.GetTransform().SetPosition({static_cast<float>(i % 50) - 25, 0, static_cast<float>(i / 50) - 20});
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh.name = meshes[i % 3];
    r.material.name = materials[i % 3];
    if (i % 4 == 0) moving.push_back(&o.GetTransform());
  }
  const UiVertex quad[6] = {};
  const uint8_t texel[4] = {255, 255, 255, 255};
  const TextureId picture = render.CreateTexture(1, 1, texel, true);
  const std::vector<DebugLine> lines(40, DebugLine{{0, 0, 0}, {1, 1, 1}, {}});
  SceneObject& chimney = engine.CreateObject("Chimney");
  chimney.AddComponent<ParticleEmitter>().preset = ParticlePreset::Smoke;
  for (int i = 0; i < 100; ++i) render.Decals().Place(DecalKind::BulletHole, {i * 0.3f - 15, 0.5f, -20}, {0, 0, -1});
  auto frame = [&](float t) {
    for (Transform* m : moving) m->SetLocalPosition(m->LocalPosition() + Vec3(0, 0, t * 1e-3f));
    for (int i = 0; i < 3; ++i) render.Particles().Play(ParticlePreset::ImpactSparks, {i * 2.0f, 1, 0}, {0, 1, -1});
    render.Particles().Play(ParticlePreset::ImpactDust, {0, 1, 0}, {0, 1, -1});
    render.Decals().Place(DecalKind::BulletHole, {t, 1, 0}, {0, 0, -1});
    render.BeginFrame();
    for (int i = 0; i < 300; ++i) render.SubmitUi(quad, 6, i % 2 ? picture : kWhiteTexture);
    for (int i = 0; i < 50; ++i) render.SubmitLines(lines.data(), lines.size());
    render.EndFrame();
  };
  engine.Step(1.0 / 60);  // particles move by the last frame's time
  for (int i = 0; i < 5; ++i) frame(static_cast<float>(i));  // warm up: buffers grow once
  ::trifront::testing::AllocationCounter counter;
  for (int i = 0; i < 10; ++i) frame(static_cast<float>(i));
  const long allocations = counter.Stop();
  EXPECT_GT(render.LastFrameStats().objectsDrawn, 1000);
  EXPECT_GT(render.LastFrameStats().particles, 300);
  EXPECT_GT(render.LastFrameStats().decals, 50);
  EXPECT_EQ(render.LastFrameStats().shadowCascades, 2);
  return allocations;
}

TEST(SteadyFrame, TheCounterSeesAllocations) {
  ::trifront::testing::AllocationCounter counter;
  auto* probe = new std::vector<int>(10);
  const long allocations = counter.Stop();
  delete probe;
  EXPECT_EQ(allocations, 2);  // the vector and its elements
}

TEST(SteadyFrame, AllocatesNothingHeadless) {
  Engine engine;
  RenderConfig config;
  config.headless = true;
  RenderSystem& render = engine.AddSystem(RenderSystem::Create(config));
  engine.RegisterScene({"Test", 0, [](Scene&) { return true; }});
  ASSERT_TRUE(engine.LoadSceneNow("Test"));
  EXPECT_EQ(AllocationsOfSteadyFrames(engine, render), 0);
}

using SteadyWindowedFrame = WindowedRender;

TEST_F(SteadyWindowedFrame, AllocatesNothingOfItsOwn) {
  // The GL driver is not ours to count, but it allocates with malloc, not operator new.
  EXPECT_EQ(AllocationsOfSteadyFrames(engine, *render), 0);
}

}  // namespace
}  // namespace trifront::render::testing
