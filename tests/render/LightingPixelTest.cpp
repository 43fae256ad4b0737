// Shadows, lights, sky and the quality presets as they show on screen.

#include "platform/render/PointLight.h"
#include "platform/render/RenderSettings.h"
#include "render/WindowedRender.h"

#include <gtest/gtest.h>

#include <vector>

namespace trifront::render::testing {
namespace {

using Rgba = std::array<int, 4>;

// The sum runs from 0 to 765, so a margin of 90 in the tests below means 30 a channel on average.
int Brightness(const Rgba& p) { return p[0] + p[1] + p[2]; }

// A white box on a grey floor, the sun low on its right so the shadow falls to its left.
class SunlitBox : public WindowedRender {
 protected:
  // Each test has to call this before it uses the probes or the pointers below, which are null
  // until then.
  void Build(RenderQuality quality) {
    render->SetQuality(quality);
    camera = &AddCamera({0, 5, -7}, {0, 0, 0.5f});
    sun = &engine.CreateObject("Sun").AddComponent<DirectionalLight>();
    // The light runs down towards -X at 50 degrees. The 1.5 high box throws a shadow 1.5 / tan 50
    // = 1.26 long, from its face at x = -0.75 to about x = -2.01, so the probe at x = -1.2 lies
    // inside it.
    sun->GetTransform().SetEulerAngles({50, -90, 0});
    AddRenderer("Plane", "Grey", {0, 0, 0}, {30, 1, 30});
    box = &AddRenderer("Box", "White", {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f});
  }
  // The floor just behind the box, where its shadow falls, and beside it in the open.
  Rgba Shadowed() { return PixelAt(camera->WorldToScreenPoint({-1.2f, 0, 0}, render->ScreenSize())); }
  // This point is on the sunward side of the box, away from the shadow.
  Rgba Open() { return PixelAt(camera->WorldToScreenPoint({1.6f, 0, -1}, render->ScreenSize())); }

  Camera* camera = nullptr;
  DirectionalLight* sun = nullptr;
  MeshRenderer* box = nullptr;
};

TEST_F(SunlitBox, TheGroundUnderABoxIsDarkerThanBesideIt) {
  Build(RenderQuality::High);
  Frame();
  Keep("shadow-high");
  EXPECT_EQ(render->LastFrameStats().shadowCascades, 2);
  EXPECT_LT(Brightness(Shadowed()) + 90, Brightness(Open())) << Brightness(Shadowed()) << " vs " << Brightness(Open());
  // A box that casts no shadow leaves the floor lit.
  box->castShadows = false;
  Frame();
  EXPECT_NEAR(Brightness(Shadowed()), Brightness(Open()), 12);
}

TEST_F(SunlitBox, ThePresetsChangeThePicture) {
  Build(RenderQuality::Low);
  Frame();
  Keep("shadow-low");
  EXPECT_EQ(render->LastFrameStats().shadowCascades, 0);
  EXPECT_NEAR(Brightness(Shadowed()), Brightness(Open()), 12) << "low draws no shadows";
  render->SetQuality(RenderQuality::Medium);
  Frame();
  Keep("shadow-medium");
  EXPECT_EQ(render->LastFrameStats().shadowCascades, 1);
  EXPECT_LT(Brightness(Shadowed()) + 90, Brightness(Open()));
  std::vector<uint8_t> medium;
  int w = 0, h = 0;
  ASSERT_TRUE(render->ReadPixels(medium, w, h));
  // High follows the near ground with a finer cascade and filters the edges.
  render->SetQuality(RenderQuality::High);
  Frame();
  Keep("shadow-high-2");
  std::vector<uint8_t> high;
  ASSERT_TRUE(render->ReadPixels(high, w, h));
  int changed = 0;
  // The step of 4 compares the first channel of each pixel. Both pictures come from the same
  // window, so one index fits both buffers.
  for (size_t i = 0; i < high.size(); i += 4) changed += std::abs(high[i] - medium[i]) > 6;
  EXPECT_GT(changed, 50);
}

TEST_F(SunlitBox, TheShadowStaysStillWhileTheCameraTurnsAndMoves) {
  Build(RenderQuality::High);
  Frame();
  // Points just inside and outside the shadow's far edge, where shimmering would show first.
  const Vec3 spots[] = {{-1.75f, 0, 0}, {-1.8f, 0, 0.3f}, {-1.85f, 0, -0.3f}, {-2.2f, 0, 0}};
  // Projects the spots anew through the current camera, so the same floor points are compared
  // although they move across the screen.
  auto shades = [&] {
    std::array<int, 4> out{};
    for (size_t i = 0; i < 4; ++i) out[i] = Brightness(PixelAt(camera->WorldToScreenPoint(spots[i], render->ScreenSize())));
    return out;
  };
  // Every later step is held against this first picture and not the step before, so a slow drift
  // adds up and shows.
  const auto before = shades();
  for (int step = 1; step <= 6; ++step) {
    camera->GetTransform().SetEulerAngles(camera->GetTransform().EulerAngles() + Vec3(0, 0.5f, 0));
    camera->GetTransform().SetPosition(camera->GetTransform().Position() + Vec3(0.013f, 0, 0.007f));
    Frame();
    const auto now = shades();
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(now[i], before[i], 30) << "step " << step << ", point " << i;
  }
}

TEST_F(WindowedRender, ASpotLightLightsOnlyInsideItsCone) {
  // The small offset in z keeps the view from being exactly vertical, where a look-at has no clear
  // up direction.
  Camera& camera = AddCamera({0, 8, -0.01f}, {0, 0, 0});
  auto& night = engine.CreateObject("Night").AddComponent<DirectionalLight>();
  // With no sun and almost no ambient light, the lamp alone decides how bright the floor is.
  night.intensity = 0;
  night.ambient = night.groundAmbient = {0.02f, 0.02f, 0.02f, 1};
  AddRenderer("Plane", "White", {0, 0, 0}, {20, 1, 20});
  SceneObject& lamp = engine.CreateObject("Lamp");
  lamp.GetTransform().SetPosition({0, 3, 0});
  lamp.GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  auto& spot = lamp.AddComponent<PointLight>();
  spot.range = 10;
  spot.intensity = 4;
  spot.spotAngle = 40;
  Frame();
  Keep("spot");
  const Vec2 screen = render->ScreenSize();
  const int under = Brightness(PixelAt(camera.WorldToScreenPoint({0, 0, 0}, screen)));
  // From a lamp 3 m up, a point 3.5 m out is atan(3.5 / 3) = 49 degrees off the axis, beyond 40
  // whether that is the whole cone or half of it.
  const int outside = Brightness(PixelAt(camera.WorldToScreenPoint({3.5f, 0, 0}, screen)));
  EXPECT_GT(under, outside + 300);
  EXPECT_LT(outside, 160);
  // The outer point is about 4.6 m from the lamp, within the range of 10, so only the cone kept it
  // dark.
  spot.spotAngle = 0;  // all round
  Frame();
  EXPECT_GT(Brightness(PixelAt(camera.WorldToScreenPoint({3.5f, 0, 0}, screen))), outside + 40);
}

TEST_F(WindowedRender, TheSkyIsBrighterOverheadThanTheGroundAndShowsTheSun) {
  Camera& camera = AddCamera({0, 1, 0}, {0, 1, 10});
  camera.clearMode = ClearMode::Sky;
  camera.fieldOfView = 90;
  auto& settings = engine.CreateObject("Look").AddComponent<RenderSettings>();
  settings.sky = true;
  // Clouds could hide the blue or the sun that the checks look for.
  settings.cloudCover = 0;
  SceneObject& sunObject = engine.CreateObject("Sun");
  sunObject.GetTransform().LookAt({0, -0.35f, -1});  // the sun ahead, low
  sunObject.AddComponent<DirectionalLight>();
  Frame();
  Keep("sky");
  // A quarter of the way across keeps both samples clear of the sun, which stands at mid-width.
  const Rgba high = Pixel(kWidth / 4, 5);
  const Rgba below = Pixel(kWidth / 4, kHeight - 5);
  EXPECT_GT(high[2], high[0]) << "the sky is blue overhead";
  EXPECT_GT(Brightness(high), Brightness(below));
  // The sun is seen opposite to the way its light travels, so the light's direction is negated and
  // followed from the camera's position. The factor 10 does not change where the point lands on
  // screen.
  const Vec3 sunAt = camera.WorldToScreenPoint(Vec3(0, 1, 0) + Vec3(0, 0.35f, 1) * 10.0f, render->ScreenSize());
  EXPECT_GT(Brightness(PixelAt(sunAt)), 720) << "no sun disc where the sun is";
}

}  // namespace
}  // namespace trifront::render::testing
