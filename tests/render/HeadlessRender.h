#pragma once
// An engine with a headless RenderSystem and a loaded empty scene, for tests of what the
// frame is given (FrameStats), with no window or GL.

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

namespace trifront::render::testing {

class HeadlessRender : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderConfig config;
    config.headless = true;
    render = &engine.AddSystem(RenderSystem::Create(config));
    engine.RegisterScene({"Test", 0, [](Scene&) { return true; }});
    ASSERT_TRUE(engine.LoadSceneNow("Test"));
  }

  Camera& AddCamera(Vec3 position, Vec3 lookAt, int depth = 0) {
    SceneObject& o = engine.CreateObject("Camera");
    o.GetTransform().SetPosition(position);
    o.GetTransform().LookAt(lookAt);
    auto& c = o.AddComponent<Camera>();
    c.depth = depth;
    return c;
  }

  MeshRenderer& AddRenderer(const char* mesh, const char* material, Vec3 position) {
    SceneObject& o = engine.CreateObject(mesh);
    o.GetTransform().SetPosition(position);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh.name = mesh;
    r.material.name = material;
    return r;
  }

  void Frame() { engine.Step(1.0 / 60); }
  const FrameStats& Stats() const { return render->LastFrameStats(); }

  Engine engine;
  RenderSystem* render = nullptr;
};

}  // namespace trifront::render::testing
