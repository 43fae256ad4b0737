/*
 * Runs the render system without a window and checks what it plans for a frame through counters
 * such as cameras, objects drawn and culled, batches, UI vertices and debug lines. The usual path
 * is to build a scene, submit UI or lines, call Frame() and read Stats(), so submissions must come
 * before the frame that is to count them. Where counters are too coarse, as with the choice of
 * point lights, FrameBuilder is run directly on the render world and its FramePlan is inspected.
 * Expected errors are caught by a LogCapture, which has to exist before the call that logs. The
 * last two tests need only an Engine and check the camera's own arithmetic and lookup.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "render/HeadlessRender.h"

#include <gtest/gtest.h>

#include <functional>

namespace trifront::render::testing {
namespace {

TEST_F(HeadlessRender, HasAScreenButNoPixels) {
  EXPECT_TRUE(render->Headless());
  EXPECT_EQ(render->ScreenSize(), Vec2(1920, 1080));
  render->SetScreenSize({800, 600});
  EXPECT_EQ(render->ScreenSize(), Vec2(800, 600));
  // A frame goes by before the screenshot is asked for, so the refusal is about being headless and
  // not about a missing first frame.
  Frame();
  std::vector<input::InputEvent> events;
  render->Poll(events);
  EXPECT_TRUE(events.empty());
  LogCapture log;
  EXPECT_FALSE(render->SaveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(log.ContainsError("headless"));
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  EXPECT_FALSE(render->ReadPixels(pixels, w, h));
}

TEST_F(HeadlessRender, KeepsTexturesAsIds) {
  const uint8_t pixels[16] = {};
  const TextureId a = render->CreateTexture(2, 2, pixels, true);
  const TextureId b = render->CreateTexture(2, 2, pixels, false);
  EXPECT_NE(a, kWhiteTexture);
  EXPECT_NE(a, b);
  // The built-in white texture exists throughout but is left out of the count: two created give 2,
  // and one destroyed leaves 1.
  EXPECT_EQ(render->TextureCount(), 2);
  render->DestroyTexture(a);
  EXPECT_FALSE(render->HasTexture(a));
  EXPECT_TRUE(render->HasTexture(kWhiteTexture));
  EXPECT_EQ(render->TextureCount(), 1);
  // A destroyed id stays unknown: a new texture never takes it over.
  EXPECT_NE(render->CreateTexture(1, 1, pixels, true), a);
}

TEST_F(HeadlessRender, ReportsBadTextureRequests) {
  const uint8_t pixels[4] = {};
  // One fault per case: zero width, negative height, null pixels. The caller gets the white
  // texture's id back, so it still holds something that can be drawn with.
  const struct { int w, h; const uint8_t* rgba; } bad[] = {{0, 4, pixels}, {4, -1, pixels}, {1, 1, nullptr}};
  for (const auto& c : bad) {
    LogCapture log;
    EXPECT_EQ(render->CreateTexture(c.w, c.h, c.rgba, true), kWhiteTexture);
    EXPECT_EQ(log.ErrorCount(), 1u);
  }
  // Neither an id that was not handed out nor the shared white texture may be updated. The count
  // of 0 at the end also shows that the failed creations above registered nothing.
  LogCapture log;
  render->UpdateTexture(999, 1, 1, pixels);
  render->UpdateTexture(kWhiteTexture, 1, 1, pixels);
  EXPECT_EQ(log.ErrorCount(), 2u);
  EXPECT_EQ(render->TextureCount(), 0);
}

TEST_F(HeadlessRender, MergesNeighbouringUiSubmissionsOfOneTextureAndClip) {
  const uint8_t pixels[4] = {255, 255, 255, 255};
  const TextureId font = render->CreateTexture(1, 1, pixels, true);
  const UiVertex tri[3] = {};
  const glm::vec4 clipA{0, 0, 100, 100}, clipB{10, 10, 50, 50};
  render->SubmitUi(tri, 3, kWhiteTexture);
  render->SubmitUi(tri, 3, kWhiteTexture);         // merges
  render->SubmitUi(tri, 3, font);                  // new texture
  render->SubmitUi(tri, 3, font, &clipA);          // clipped
  render->SubmitUi(tri, 3, font, &clipA);          // same clip: merges
  render->SubmitUi(tri, 3, font, &clipB);          // another clip
  render->SubmitUi(tri, 0, font, &clipB);          // nothing to draw, still counted
  Frame();
  // All seven calls count, even the empty one. The batches are white (6 vertices), font unclipped
  // (3), font in clipA (6) and font in clipB (3), which makes 4 batches and 18 vertices.
  EXPECT_EQ(Stats().uiSubmissions, 7);
  EXPECT_EQ(Stats().uiBatches, 4);
  EXPECT_EQ(Stats().uiVertices, 18u);
  Frame();  // each frame starts empty
  EXPECT_EQ(Stats().uiSubmissions, 0);
  EXPECT_EQ(Stats().uiVertices, 0u);
}

TEST_F(HeadlessRender, DrawsAnUnknownUiTextureWhiteAndSaysSo) {
  const UiVertex tri[3] = {};
  LogCapture log;
  render->SubmitUi(tri, 3, 12345);
  // Neither submission has a clip, so the two differ only in texture. They can share a batch only
  // if the unknown id has become white by the time neighbours are compared.
  render->SubmitUi(tri, 3, kWhiteTexture);
  Frame();
  EXPECT_TRUE(log.ContainsError("12345"));
  EXPECT_EQ(Stats().uiBatches, 1);  // drawn as white, with the white submission
}

TEST_F(HeadlessRender, CountsDebugLinesForTheFrameTheyWereSubmittedIn) {
  AddCamera({0, 0, -5}, {0, 0, 0});
  const DebugLine lines[3] = {{{0, 0, 0}, {1, 0, 0}, {}}, {{0, 0, 0}, {0, 1, 0}, {}}, {{0, 0, 0}, {0, 0, 1}, {}}};
  render->SubmitLines(lines, 3);
  render->SubmitLines(lines, 1);
  render->SubmitLines(lines, 0);
  Frame();
  // An empty submission still counts as one: three calls carrying 3 + 1 + 0 = 4 lines.
  EXPECT_EQ(Stats().lineSubmissions, 3);
  EXPECT_EQ(Stats().lines, 4u);
  Frame();
  EXPECT_EQ(Stats().lineSubmissions, 0);
  EXPECT_EQ(Stats().lines, 0u);
}

TEST_F(HeadlessRender, WithoutFramePlanningKeepsTheLastStatsAndDropsTheFramesSubmissions) {
  AddCamera({0, 0, -5}, {0, 0, 0});
  AddRenderer("Box", "Red", {0, 0, 0});
  Frame();
  ASSERT_EQ(Stats().objectsDrawn, 1);
  render->SetFramePlanning(false);
  EXPECT_FALSE(render->FramePlanning());
  const UiVertex tri[3] = {};
  const DebugLine line{{0, 0, 0}, {1, 0, 0}, {}};
  // This box stays in the world, while the UI and the line belong to a single frame. That is why
  // objectsDrawn reaches 2 once planning is back on, but the submission counters stay at 0.
  AddRenderer("Box", "Red", {1, 0, 0});
  render->SubmitUi(tri, 3, kWhiteTexture);
  render->SubmitLines(&line, 1);
  Frame();
  EXPECT_EQ(Stats().objectsDrawn, 1);
  EXPECT_EQ(Stats().uiSubmissions, 0);
  EXPECT_EQ(Stats().lines, 0u);
  render->SetFramePlanning(true);
  Frame();
  EXPECT_EQ(Stats().objectsDrawn, 2);
  EXPECT_EQ(Stats().uiSubmissions, 0);  // the unplanned frame's were not carried over
  EXPECT_EQ(Stats().lines, 0u);
}

TEST_F(HeadlessRender, MakesMaterialTexturesOnceWithoutCountingThemAsAskedFor) {
  AddCamera({0, 0, -10}, {0, 0, 0});
  AddRenderer("Box", "Checker", {0, 0, 0});
  AddRenderer("Box", "Checker", {1, 0, 0});
  AddRenderer("Box", "Brick", {-1, 0, 0});
  Frame();
  Frame();
  // The two Checker boxes share a batch and the Brick one gets its own. Textures made for
  // materials stay out of TextureCount, which covers those asked for through CreateTexture.
  EXPECT_EQ(Stats().batches, 2);
  EXPECT_EQ(render->TextureCount(), 0);
  const uint8_t pixel[4] = {};
  render->CreateTexture(1, 1, pixel, false);
  EXPECT_EQ(render->TextureCount(), 1);
}

TEST_F(HeadlessRender, BatchesObjectsByMeshAndMaterial) {
  AddCamera({0, 20, -60}, {0, 0, 0});
  const char* kinds[][2] = {{"Box", "Red"}, {"Sphere", "Red"}, {"Box", "Blue"}};
  for (int i = 0; i < 2000; ++i) {
    // The integer division makes rows of 40: i = 85 is a red sphere in column 5, row 2, at x =
    // -15, z = -23. Neighbours in the sequence differ in kind, so 3 batches are possible only if
    // grouping ignores the order of adding.
    AddRenderer(kinds[i % 3][0], kinds[i % 3][1], {static_cast<float>(i % 40) - 20, 0, static_cast<float>(i / 40) - 25});
  }
  Frame();
  EXPECT_EQ(Stats().cameras, 1);
  EXPECT_EQ(Stats().objectsDrawn, 2000);
  EXPECT_EQ(Stats().batches, 3);
}

TEST_F(HeadlessRender, CullsWhatNoCameraSeesAndWhatItsMaskLeavesOut) {
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
  AddRenderer("Box", "Red", {0, 0, 10});                  // in view
  AddRenderer("Box", "Red", {0, 0, -10});                 // behind
  AddRenderer("Box", "Red", {0, 0, 2000});                // beyond the far plane
  AddRenderer("Box", "Red", {0, 0, 20}).Object().SetLayer(5);  // in view, on layer 5
  Frame();
  EXPECT_EQ(Stats().objectsDrawn, 2);
  EXPECT_EQ(Stats().objectsCulled, 2);
  // Clears bit 5 and leaves the other layers on, so of the two boxes in view the one at z = 20
  // drops out.
  camera.cullingMask = ~(1 << 5);
  Frame();
  EXPECT_EQ(Stats().objectsDrawn, 1);
}

TEST_F(HeadlessRender, ForgetsRenderersThatAreDisabledDeactivatedOrDestroyed) {
  AddCamera({0, 0, -10}, {0, 0, 0});
  MeshRenderer& a = AddRenderer("Box", "Red", {0, 0, 0});
  MeshRenderer& b = AddRenderer("Sphere", "Red", {1, 0, 0});
  MeshRenderer& c = AddRenderer("Cone", "Red", {-1, 0, 0});
  Frame();
  EXPECT_EQ(Stats().objectsDrawn, 3);
  a.SetEnabled(false);
  b.Object().SetActive(false);
  Frame();
  EXPECT_EQ(Stats().objectsDrawn, 1);
  engine.Destroy(c.Object());
  Frame();
  EXPECT_EQ(Stats().objectsDrawn, 0);
  // Reactivating the object is enough to bring its renderer back. The first box is still disabled
  // and the cone is destroyed, so the count of 1 is the sphere.
  b.Object().SetActive(true);
  Frame();
  EXPECT_EQ(Stats().objectsDrawn, 1);
}

TEST_F(HeadlessRender, SkipsAnUnknownMeshOrMaterialAndNamesItOnce) {
  AddCamera({0, 0, -10}, {0, 0, 0});
  // Opened before the renderers are added, so an error counts whether it is logged on adding or on
  // drawing. Two frames run, yet only one error per bad name is allowed.
  LogCapture log;
  AddRenderer("Teapot", "Red", {0, 0, 0});
  AddRenderer("Box", "Unobtainium", {0, 0, 0});
  Frame();
  Frame();
  EXPECT_EQ(Stats().objectsDrawn, 0);
  EXPECT_EQ(log.ErrorCount(), 2u);
  EXPECT_TRUE(log.ContainsError("'Teapot'"));
  EXPECT_TRUE(log.ContainsError("'Unobtainium'"));
}

TEST_F(HeadlessRender, DrawsEveryCameraInDepthOrder) {
  AddCamera({0, 0, -10}, {0, 0, 0}, 5);
  AddCamera({0, 0, -10}, {0, 0, 0}, -1);
  AddRenderer("Box", "Red", {0, 0, 0});
  Frame();
  EXPECT_EQ(Stats().cameras, 2);
  EXPECT_EQ(Stats().objectsDrawn, 2);  // once per camera
}

TEST_F(HeadlessRender, LightsEachCameraWithTheNearestPointLights) {
  AddCamera({0, 0, 0}, {0, 0, 1});
  const float distances[] = {9, 3, 30, 1, 5, 7};  // the four nearest: 1, 3, 5, 7
  for (float d : distances) {
    SceneObject& o = engine.CreateObject("Light");
    o.GetTransform().SetPosition({0, 0, d});
    o.AddComponent<PointLight>();
  }
  // If it were counted, it would take the first place and push out the light at 7, so dark lights
  // must be dropped before the nearest are picked.
  engine.CreateObject("Off").AddComponent<PointLight>().intensity = 0;  // nearest, but dark
  FramePlan plan;
  FrameBuilder().Build(render->World(), render->ScreenSize(), PresetOf(RenderQuality::High), plan);
  ASSERT_EQ(plan.passes.size(), 1u);
  ASSERT_EQ(plan.passes[0].pointLightCount, kPointLightLimit);
  // The formula gives 1, 3, 5 and 7 for i from 0 to 3, so this checks the order, nearest first, as
  // well as the choice.
  for (int i = 0; i < kPointLightLimit; ++i) EXPECT_EQ(plan.passes[0].pointLights[i].position.z, 1.0f + 2 * i);
  // The last one kept is 2 m nearer than the first left out (at 9): two fifths of its light.
  EXPECT_FLOAT_EQ(plan.passes[0].pointLights[3].color.x, plan.passes[0].pointLights[2].color.x * 2 / 5);
}

TEST_F(HeadlessRender, ALampHandsItsLightOverToTheNextWithoutAJump) {
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
  // The lamps stand 10 m apart from z = -35 to 35. With four kept, the camera's way from 0 to 20
  // crosses two hand-overs: at z = 5 the lamp at 25 replaces the one at -15, and at z = 15 the
  // lamp at 35 replaces the one at -5.
  for (int i = 0; i < 8; ++i) {
    SceneObject& o = engine.CreateObject("Lamp");
    o.GetTransform().SetPosition({0, 0, 10.0f * static_cast<float>(i) - 35});
    o.AddComponent<PointLight>();
  }
  // The light of the kept lamps on a wall ahead, falling off as the shader has it.
  const Vec3 wall{0, 0, 22};
  // Plans afresh for the camera's current position. The wall stays put, so the sum changes only
  // through which lamps are kept and how strongly each is faded.
  auto lightHere = [&] {
    FramePlan plan;
    FrameBuilder().Build(render->World(), render->ScreenSize(), PresetOf(RenderQuality::High), plan);
    float sum = 0;
    for (int i = 0; i < plan.passes[0].pointLightCount; ++i) {
      const PointLightData& l = plan.passes[0].pointLights[i];
      const float d = glm::distance(l.position, wall);
      // The clamp matters because the window is squared below: past the range the bracket turns
      // negative, and squaring it would bring the light back.
      const float window = std::clamp(1 - std::pow(d / l.range, 4.0f), 0.0f, 1.0f);
      // The lamp at 25 is 3 m from the wall, where this falloff is 1 / (1 + 9 * 0.25), about 0.31
      // before window and colour. That makes its arrival the jump to watch for.
      sum += l.color.x * window * window / (1 + d * d * 0.25f);
    }
    return sum;
  };
  float last = lightHere();
  for (float z = 0.1f; z < 20; z += 0.1f) {
    camera.GetTransform().SetPosition({0, 0, z});
    const float now = lightHere();
    // Compared with the previous step and not with the start: the light may drift over the whole
    // way, but not by more than 0.05 within 0.1 m.
    EXPECT_NEAR(now, last, 0.05f) << "at z = " << z;  // a lamp popping in would add 0.3
    last = now;
  }
}

TEST_F(HeadlessRender, NamesOutOfRangeLightAndCameraValuesWhenTheyAreEnabled) {
  // The text serves both as trace label and as the piece of the log message to look for, so it
  // must agree with the values its function sets.
  const struct { const char* what; std::function<void(SceneObject&)> add; } cases[] = {
      {"fieldOfView 500", [](SceneObject& o) { o.AddComponent<Camera>().fieldOfView = 500; }},
      {"clip planes 5 to 2", [](SceneObject& o) {
         auto& c = o.AddComponent<Camera>();
         c.nearClip = 5;
         c.farClip = 2;
       }},
      {"fog from 50 to 10", [](SceneObject& o) {
         auto& s = o.AddComponent<RenderSettings>();
         s.fog = true;
         s.fogStart = 50;
         s.fogEnd = 10;
       }},
      {"range -1", [](SceneObject& o) { o.AddComponent<PointLight>().range = -1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& o = engine.CreateObject("Odd");
    // The values are checked on enabling, so the object is switched off while the component is
    // added and filled in. Otherwise the check would run on the defaults. The capture opens just
    // before activation, so the message has to come from there.
    o.SetActive(false);
    c.add(o);
    LogCapture log;
    o.SetActive(true);
    EXPECT_TRUE(log.ContainsError(c.what));
    EXPECT_TRUE(log.ContainsError("'Odd'"));
    Frame();  // and drawing goes on
  }
}

TEST(Camera, ProjectsAndUnprojectsScreenPoints) {
  Engine engine;
  SceneObject& o = engine.CreateObject("Camera");
  o.GetTransform().SetPosition({1, 2, 3});
  o.GetTransform().SetEulerAngles({0, 90, 0});  // looking along +X
  auto& camera = o.AddComponent<Camera>();
  const Vec2 screen{1600, 900};
  // Straight ahead is the middle of the screen, the camera's right is to the right.
  const Vec3 ahead = camera.WorldToScreenPoint({11, 2, 3}, screen);
  // The middle is half of 1600 by 900. The z of a screen point is the distance ahead of the camera
  // in world units, here 11 - 1 = 10.
  EXPECT_NEAR(ahead.x, 800, 1e-2f);
  EXPECT_NEAR(ahead.y, 450, 1e-2f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  const Vec3 right = camera.WorldToScreenPoint(Vec3(11, 2, 3) + o.GetTransform().Right(), screen);
  EXPECT_GT(right.x, 800);
  const Vec3 up = camera.WorldToScreenPoint({11, 3, 3}, screen);
  // Screen y grows downwards, so a point one unit higher lands at a smaller y.
  EXPECT_LT(up.y, 450);
  // A ray through a pixel passes through the point that lands on it.
  Vec3 origin, direction;
  const Vec3 target{11, 4, 1};
  const Vec3 pixel = camera.WorldToScreenPoint(target, screen);
  camera.ScreenPointToRay({pixel.x, pixel.y}, screen, origin, direction);
  // Measured from the origin the ray reports and not from the camera's position, so the check
  // holds wherever along the line the ray starts. A dot product near 1 then needs direction to be
  // of unit length and to point at the target.
  const Vec3 toTarget = glm::normalize(target - origin);
  EXPECT_NEAR(glm::dot(toTarget, direction), 1, 1e-5f);
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
  Engine engine;
  // The scene's setup creates nothing, so the cameras added below are the only candidates.
  engine.RegisterScene({"Test", 0, [](Scene&) { return true; }});
  ASSERT_TRUE(engine.LoadSceneNow("Test"));
  engine.CreateObject("Other").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine), nullptr);
  SceneObject& main = engine.CreateObject("Main");
  main.SetTag("MainCamera");
  auto& camera = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine), &camera);
  camera.SetEnabled(false);
  // The untagged camera is still enabled here, yet it does not step in: callers of Main must be
  // ready for null even when a camera exists.
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

}  // namespace
}  // namespace trifront::render::testing
