#include "platform/engine/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderSettings.h"
#include "render/WindowedRender.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace trifront::render::testing {
namespace {

using Rgba = std::array<int, 4>;

::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(got[i] - want[i]) > tolerance) {
      return ::testing::AssertionFailure() << "pixel " << got[0] << "," << got[1] << "," << got[2] << " is not within "
                                           << tolerance << " of " << want[0] << "," << want[1] << "," << want[2];
    }
  }
  return ::testing::AssertionSuccess();
}

bool IsRed(const Rgba& p) { return p[0] > 120 && p[1] < 50 && p[2] < 50; }

// Four vertices' worth of a rectangle, as two triangles.
std::array<UiVertex, 6> Rect(Vec2 min, Vec2 max, Color color, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) {
  const UiVertex a{min, uvMin, color}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
  const UiVertex c{max, uvMax, color}, d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  return {a, b, c, a, c, d};
}

using RenderPixels = WindowedRender;

TEST_F(RenderPixels, ARedBoxIsRedWhereTheCameraSeesIt) {
  Camera& camera = AddCamera({0, 2, -6}, {0, 0, 0});
  camera.clearColor = {0, 0, 1, 1};
  engine.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({40, 20, 0});
  const Vec3 boxAt{1.5f, 0, 0};
  AddRenderer("Box", "Red", boxAt);
  Frame();
  const Vec2 screen = render->ScreenSize();
  ASSERT_EQ(screen, Vec2(kWidth, kHeight));
  const Vec3 onScreen = camera.WorldToScreenPoint(boxAt, screen);
  EXPECT_GT(onScreen.x, kWidth / 2);  // right of the middle, as +X is right
  EXPECT_TRUE(IsRed(PixelAt(onScreen))) << PixelAt(onScreen)[0] << "," << PixelAt(onScreen)[1];
  // Its mirror image on the left is sky.
  const Vec3 mirror = camera.WorldToScreenPoint({-1.5f, 0, 0}, screen);
  EXPECT_TRUE(Near(PixelAt(mirror), {0, 0, 255, 255}, 2));
  // The top, at a slant to the sun, is red too.
  const Vec3 top = camera.WorldToScreenPoint(boxAt + Vec3(0, 0.5f, 0.2f), screen);
  EXPECT_TRUE(IsRed(PixelAt(top)));
}

TEST_F(RenderPixels, NearerObjectsHideFartherOnesAndBackFacesAreNotDrawn) {
  AddCamera({0, 0, -5}, {0, 0, 0}).clearColor = {0, 0, 0, 1};
  MeshRenderer& red = AddRenderer("Box", "Red", {0, 0, 0});
  AddRenderer("Box", "Blue", {0, 0, 3}, {4, 4, 1});  // behind the red one, larger
  Frame();
  EXPECT_TRUE(IsRed(Pixel(kWidth / 2, kHeight / 2)));
  const Rgba beside = Pixel(kWidth / 2 + 40, kHeight / 2);
  EXPECT_GT(beside[2], 120);
  EXPECT_LT(beside[0], 60);
  // With the camera inside the red box, its walls face away and the blue one shows.
  red.GetTransform().SetPosition({0, 0, -5});
  red.GetTransform().SetLocalScale({20, 20, 20});
  Frame();
  EXPECT_GT(Pixel(kWidth / 2, kHeight / 2)[2], 120);
  EXPECT_LT(Pixel(kWidth / 2, kHeight / 2)[0], 60);
}

TEST_F(RenderPixels, FogTurnsDistantObjectsIntoFogColour) {
  AddCamera({0, 0, 0}, {0, 0, 1}).clearColor = {0, 0, 0, 1};
  auto& settings = engine.CreateObject("Settings").AddComponent<RenderSettings>();
  settings.fog = true;
  settings.fogColor = {0, 1, 0, 1};
  settings.fogStart = 10;
  settings.fogEnd = 50;
  AddRenderer("Box", "White", {-3, 0, 5});   // before the fog
  AddRenderer("Box", "White", {12, 0, 80}, {10, 10, 1});  // beyond its end
  Frame();
  const Vec3 nearAt = engine.FindObjectOfType<Camera>()->WorldToScreenPoint({-3, 0, 4.5f}, render->ScreenSize());
  const Vec3 farAt = engine.FindObjectOfType<Camera>()->WorldToScreenPoint({12, 0, 79.5f}, render->ScreenSize());
  EXPECT_TRUE(Near(PixelAt(nearAt), {255, 255, 255, 255}, 3));
  EXPECT_TRUE(Near(PixelAt(farAt), {0, 255, 0, 255}, 3));
}

TEST_F(RenderPixels, APointLightLightsWhatIsInItsRange) {
  Camera& camera = AddCamera({0, 10, 0}, {0, 0, 0.01f});
  camera.clearColor = {0, 0, 1, 1};
  auto& dark = engine.CreateObject("Night").AddComponent<DirectionalLight>();
  dark.intensity = 0;
  dark.ambient = {0, 0, 0, 1};
  AddRenderer("Plane", "White", {0, 0, 0}, {20, 1, 20});
  SceneObject& bulb = engine.CreateObject("Bulb");
  bulb.GetTransform().SetPosition({-3, 1, 0});
  auto& light = bulb.AddComponent<PointLight>();
  light.color = {1, 1, 1, 1};
  light.range = 3;
  Frame();
  const Vec2 screen = render->ScreenSize();
  EXPECT_GT(PixelAt(camera.WorldToScreenPoint({-3, 0, 0}, screen))[0], 150);  // under the light
  EXPECT_TRUE(Near(PixelAt(camera.WorldToScreenPoint({3, 0, 0}, screen)), {0, 0, 0, 255}, 1));  // out of range
}

TEST_F(RenderPixels, BlendedObjectsLetWhatIsBehindShowThrough) {
  AddCamera({0, 0, -5}, {0, 0, 0}).clearColor = {0, 0, 0, 1};
  MeshRenderer& glass = AddRenderer("Quad", "Glow", {0, 0, 0}, {3, 3, 1});
  glass.color = {1, 1, 1, 0.5f};
  Frame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {128, 128, 128, 255}, 3));
}

TEST_F(RenderPixels, DebugLinesAreDrawnInTheWorldBehindWhatIsNearer) {
  Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0});
  camera.clearColor = {0, 0, 0, 1};
  AddRenderer("Box", "Red", {-1, 0, -2});  // hides the line's left end
  SceneObject& slab = AddRenderer("Box", "Red", {1, -1.5f, 0}, {3, 1, 3}).Object();
  slab.GetTransform().SetEulerAngles({-50, 0, 0});  // a line runs along its slanted top
  const Color green{0, 1, 0, 1};
  const Quat tilt = slab.GetTransform().Rotation();
  const Vec3 onTop = Vec3(1, -1.5f, 0) + tilt * Vec3(0, 0.5f, 0);
  const DebugLine lines[] = {{{-2, 0, 0}, {2, 0, 0}, green},
                             {onTop - tilt * Vec3(1, 0, 0), onTop + tilt * Vec3(1, 0, 0), green}};
  render->SubmitLines(lines, 2);
  Frame();
  const Vec2 screen = render->ScreenSize();
  // Lines are a pixel wide: look on the rows next to the expected one too.
  auto greenNear = [&](const Vec3& world) {
    const Vec3 p = camera.WorldToScreenPoint(world, screen);
    for (int dy = -1; dy <= 1; ++dy) {
      const Rgba c = Pixel(static_cast<int>(p.x), static_cast<int>(p.y) + dy);
      if (c[1] > 200 && c[0] < 50) return true;
    }
    return false;
  };
  EXPECT_TRUE(greenNear({1, 0, 0}));
  EXPECT_FALSE(greenNear({1, 0.5f, 0})) << "only along the line";
  EXPECT_FALSE(greenNear({-1.5f, 0, 0})) << "behind the nearer box";
  EXPECT_TRUE(IsRed(PixelAt(camera.WorldToScreenPoint({-1.5f, 0, 0}, screen))));
  for (float x : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f}) {
    EXPECT_TRUE(greenNear(onTop + tilt * Vec3(x, 0, 0))) << "an outline on a surface shows, at " << x;
  }
  // Lines last one frame.
  Frame();
  EXPECT_FALSE(greenNear({1, 0, 0}));
}

TEST_F(RenderPixels, UiIsDrawnOverTheWorldInOrderAndClipped) {
  AddCamera({0, 0, -5}, {0, 0, 0}).clearColor = {0, 0, 1, 1};
  AddRenderer("Box", "Red", {0, 0, 0}, {10, 10, 1});
  const auto green = Rect({0, 0}, {160, 240}, {0, 1, 0, 1});
  const auto white = Rect({100, 0}, {320, 240}, {1, 1, 1, 1});
  const glm::vec4 clip{120, 20, 100, 50};  // x, y, width, height
  render->SubmitUi(green.data(), green.size(), kWhiteTexture);
  render->SubmitUi(white.data(), white.size(), kWhiteTexture, &clip);
  Frame();
  EXPECT_TRUE(Near(Pixel(10, 10), {0, 255, 0, 255}, 1));     // green over the box
  EXPECT_TRUE(Near(Pixel(130, 30), {255, 255, 255, 255}, 1));  // white, later, on top, inside the clip
  EXPECT_TRUE(Near(Pixel(130, 100), {0, 255, 0, 255}, 1));   // below the clip: still green
  EXPECT_TRUE(IsRed(Pixel(250, 100)));                         // outside both: the world
  EXPECT_TRUE(Near(Pixel(219, 69), {255, 255, 255, 255}, 1));  // the clip's last pixel...
  EXPECT_TRUE(IsRed(Pixel(221, 71)));                          // ...and the one after it
}

TEST_F(RenderPixels, AUiCameraDrawsOnlyIntoItsRectangleBetweenTheUiBeforeAndAfterIt) {
  Camera& stand = AddCamera({0, 0, -4}, {0, 0, 0});
  stand.drawsInUi = true;
  stand.clearMode = ClearMode::Depth;  // the panel shows behind the model
  engine.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({30, 20, 0});
  AddRenderer("Box", "Red", {0, 0, 0}, {2, 2, 2});
  const auto panel = Rect({0, 0}, {320, 240}, {0.5f, 0.5f, 0.5f, 1});
  const auto dialog = Rect({0, 0}, {160, 120}, {0, 1, 0, 1});
  // Not placed by any UI view: drawn nowhere, the panel and the black clear show.
  render->SubmitUi(panel.data(), panel.size(), kWhiteTexture);
  Frame();
  EXPECT_TRUE(Near(Pixel(160, 120), {128, 128, 128, 255}, 2));
  EXPECT_EQ(render->LastFrameStats().cameras, 0);

  const glm::vec4 view{80, 60, 160, 120};  // x, y, width, height: the middle of the screen
  render->SubmitUi(panel.data(), panel.size(), kWhiteTexture);
  render->SubmitCameraView(stand, view);
  render->SubmitUi(dialog.data(), dialog.size(), kWhiteTexture);
  Frame();
  Keep("ui_camera_view");
  EXPECT_EQ(render->LastFrameStats().cameras, 1);
  EXPECT_TRUE(IsRed(Pixel(170, 110))) << "the box in the view, over the panel";
  EXPECT_TRUE(Near(Pixel(100, 70), {0, 255, 0, 255}, 1)) << "the later UI over the view";
  EXPECT_TRUE(Near(Pixel(82, 230), {128, 128, 128, 255}, 2)) << "below the view: the panel";
  EXPECT_TRUE(Near(Pixel(300, 120), {128, 128, 128, 255}, 2)) << "beside the view: the panel, not the box";
  // The box fills the view's middle as it would fill a 4:3 screen's: the rectangle gives the shape.
  EXPECT_TRUE(IsRed(Pixel(81 + 80 - 20, 61 + 60 + 20)));
  EXPECT_TRUE(Near(Pixel(237, 177), {128, 128, 128, 255}, 2)) << "the view's corner is the panel: depth clear only";

  // A colour clear paints the rectangle only.
  stand.clearMode = ClearMode::Color;
  stand.clearColor = {0, 0, 1, 1};
  render->SubmitUi(panel.data(), panel.size(), kWhiteTexture);
  render->SubmitCameraView(stand, view);
  Frame();
  EXPECT_TRUE(Near(Pixel(235, 175), {0, 0, 255, 255}, 2));
  EXPECT_TRUE(Near(Pixel(245, 185), {128, 128, 128, 255}, 2));
}

TEST_F(RenderPixels, UiTexturesAreSampledTopRowFirstAndTintedByVertexColour) {
  AddCamera({0, 0, -5}, {0, 0, 0}).clearColor = {0, 0, 0, 1};
  // 2x2: top row red, white; bottom row blue, half-transparent white.
  const uint8_t texels[16] = {255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  const TextureId texture = render->CreateTexture(2, 2, texels, false);
  const auto quad = Rect({0, 0}, {200, 200}, {1, 1, 1, 1});
  const auto tinted = Rect({200, 0}, {300, 100}, {0, 1, 0, 1});
  render->SubmitUi(quad.data(), quad.size(), texture);
  render->SubmitUi(tinted.data(), tinted.size(), texture);
  Frame();
  EXPECT_TRUE(Near(Pixel(50, 50), {255, 0, 0, 255}, 1));
  EXPECT_TRUE(Near(Pixel(150, 50), {255, 255, 255, 255}, 1));
  EXPECT_TRUE(Near(Pixel(50, 150), {0, 0, 255, 255}, 1));
  EXPECT_TRUE(Near(Pixel(150, 150), {128, 128, 128, 255}, 2));  // half of white over black
  EXPECT_TRUE(Near(Pixel(275, 25), {0, 255, 0, 255}, 1));       // white texel tinted green
  // Replaced pixels show in the next frame.
  const uint8_t yellow[4] = {255, 255, 0, 255};
  render->UpdateTexture(texture, 1, 1, yellow);
  render->SubmitUi(quad.data(), quad.size(), texture);
  Frame();
  EXPECT_TRUE(Near(Pixel(150, 150), {255, 255, 0, 255}, 1));
}

TEST_F(RenderPixels, ScreenshotIsThePngOfTheLastFrame) {
  AddCamera({0, 2, -6}, {0, 0, 0}).clearColor = {0.2f, 0.4f, 0.6f, 1};
  AddRenderer("Sphere", "Checker", {0, 0, 0}, {3, 3, 3});
  const std::string path = ::testing::TempDir() + "render_screenshot.png";
  std::remove(path.c_str());
  {
    LogCapture log;
    EXPECT_FALSE(render->SaveScreenshot(path));  // nothing drawn yet
    EXPECT_TRUE(log.ContainsError("no frame"));
  }
  Frame();
  ASSERT_TRUE(render->SaveScreenshot(path));
  int w = 0, h = 0, channels = 0;
  stbi_uc* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  Pixel(0, 0);  // read the frame
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), png));
  // Not blank: the checkered sphere over the sky gives many shades.
  std::set<int> shades;
  for (size_t i = 0; i < pixels.size(); i += 4) shades.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  EXPECT_GT(shades.size(), 50u);
  stbi_image_free(png);

  LogCapture log;
  EXPECT_FALSE(render->SaveScreenshot("/nonexistent-folder/shot.png"));
  EXPECT_TRUE(log.ContainsError("/nonexistent-folder/shot.png"));
}

TEST_F(RenderPixels, TheShadersAlsoBuildAsGlslEs300) {
  // Mesa's desktop contexts take ES 3.0 shaders (ARB_ES3_compatibility); so would a phone's.
  LogCapture log;
  auto es = GlRenderer::Create(ShaderDialect::GlslEs300);
  EXPECT_NE(es, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
}

}  // namespace
}  // namespace trifront::render::testing
