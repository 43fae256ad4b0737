/*
 * Sets up the renderer and empty scene that the window tests draw with, and reads frames back for
 * them. The helpers need a SetUp that succeeded, as `render` is null until then. The first Pixel
 * after a Frame copies the whole picture into `pixels`, and later reads use that copy until the
 * next Frame empties it.
 */
#include "render/WindowedRender.h"

#include "platform/engine/Log.h"

namespace trifront::render::testing {

void WindowedRender::SetUp() {
  RenderConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.hidden = true;
  config.vsync = false;
  std::unique_ptr<RenderSystem> system;
  {
    LogCapture quiet;  // the reason goes into the skip message instead
    system = RenderSystem::Create(config);
    if (!system) {
      const char* display = std::getenv("DISPLAY");
      // GTEST_SKIP returns from SetUp and the test body does not run, so nothing uses the null
      // `render`.
      GTEST_SKIP() << "no window: " << (quiet.Lines().empty() ? "" : quiet.Lines().back().text)
                   << " (DISPLAY=" << (display ? display : "unset") << ")";
    }
  }
  render = &engine.AddSystem(std::move(system));
  engine.RegisterScene({"Test", 0, [](Scene&) { return true; }});
  ASSERT_TRUE(engine.LoadSceneNow("Test"));
}

Camera& WindowedRender::AddCamera(Vec3 position, Vec3 lookAt) {
  SceneObject& o = engine.CreateObject("Camera");
  o.GetTransform().SetPosition(position);
  // After SetPosition, because the direction to the target depends on where the camera stands.
  o.GetTransform().LookAt(lookAt);
  return o.AddComponent<Camera>();
}

MeshRenderer& WindowedRender::AddRenderer(const char* mesh, const char* material, Vec3 position, Vec3 scale) {
  SceneObject& o = engine.CreateObject(mesh);
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetLocalScale(scale);
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh.name = mesh;
  r.material.name = material;
  return r;
}

std::array<int, 4> WindowedRender::Pixel(int x, int y) {
  // No colour byte is -1, so a failed read or a point outside the picture cannot pass for a real
  // pixel.
  if (pixels.empty() && !render->ReadPixels(pixels, width, height)) return {-1, -1, -1, -1};
  if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1, -1};
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

int WindowedRender::CountPixels(const std::function<bool(const std::array<int, 4>&)>& pick) {
  // Fills `pixels`, `width` and `height` before the loops use the sizes as their bounds.
  Pixel(0, 0);
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) count += pick(Pixel(x, y));
  }
  return count;
}

void WindowedRender::Keep(const char* name) {
  const char* folder = std::getenv("TRIFRONT_TEST_SHOTS");
  if (!folder || !*folder) return;
  LogCapture quiet;
  render->SaveScreenshot(std::string(folder) + "/" + name + ".png");
}

}  // namespace trifront::render::testing
