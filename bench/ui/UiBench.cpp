// CPU time of the UI's frame: 300 widgets laid out, built into triangles and submitted, with
// and without labels changing; touch routing; and the whole headless frame of 2,000 mesh
// renderers with the 300 widgets over them.

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace trifront::ui {
namespace {

constexpr int kRows = 60;  // five widgets a row: 300

struct Screen {
  Engine engine;
  render::RenderSystem* render = nullptr;
  UiSystem* ui = nullptr;
  std::vector<Text*> counters;

  explicit Screen(int worldObjects = 0) {
    Log::SetPrinting(false);
    render::RenderConfig config;
    config.headless = true;
    render = &engine.AddSystem(render::RenderSystem::Create(config));
    engine.AddSystem(std::make_unique<input::InputSystem>(engine));
    ui = &engine.AddSystem(std::make_unique<UiSystem>(engine));
    engine.RegisterScene({"Bench", 0, [](Scene&) { return true; }});
    engine.LoadSceneNow("Bench");
    AddWorld(worldObjects);
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    for (int i = 0; i < kRows; ++i) AddRow(canvas, i);
    engine.StepFrames(3, 1.0 / 60);  // glyphs rasterised, atlas uploaded
  }

  void AddWorld(int objects) {
    if (objects == 0) return;
    SceneObject& camera = engine.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 30, -70});
    camera.GetTransform().LookAt({0, 0, 0});
    camera.AddComponent<render::Camera>();
    const char* meshes[] = {"Box", "Sphere", "Cylinder", "Crate"};
    for (int i = 0; i < objects; ++i) {
      SceneObject& o = engine.CreateObject("Prop");
      o.GetTransform().SetPosition({static_cast<float>(i % 50) - 25, 0, static_cast<float>(i / 50) - 20});
      auto& r = o.AddComponent<render::MeshRenderer>();
      r.mesh.name = meshes[i % 4];
      r.material.name = "Concrete";
    }
  }

  SceneObject& Box(SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
    SceneObject& o = engine.ActiveScene()->CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.pivot = {0, 1};
    rt.anchoredPosition = {position.x, -position.y};
    rt.sizeDelta = size;
    return o;
  }

  // A button with its label, a half-filled bar, a rich-text counter, an icon and a toggle.
  void AddRow(SceneObject& canvas, int i) {
    const Vec2 at{static_cast<float>(i % 3) * 640, static_cast<float>(i / 3) * 54};
    SceneObject& row = Box(canvas, "Row", at, {630, 50});
    SceneObject& button = Box(row, "Button", {0, 0}, {180, 50});
    auto& image = button.AddComponent<Image>();
    image.sprite.name = "rounded-rect";
    image.type = ImageType::Sliced;
    button.AddComponent<Button>();
    Text& label = Box(button, "Label", {0, 0}, {180, 50}).AddComponent<Text>();
    label.text = "Button " + std::to_string(i);
    label.fontSize = 24;
    label.alignment = TextAnchor::MiddleCenter;
    auto& bar = Box(row, "Bar", {190, 15}, {150, 20}).AddComponent<Image>();
    bar.type = ImageType::Filled;
    bar.fillMethod = i % 2 ? FillMethod::Horizontal : FillMethod::Radial360;
    bar.fillAmount = 0.5f;
    Text& counter = Box(row, "Counter", {350, 0}, {160, 50}).AddComponent<Text>();
    counter.text = "<b>Kills</b> <color=#ffcc00>0</color>";
    counter.fontSize = 22;
    counters.push_back(&counter);
    Box(row, "Icon", {520, 5}, {40, 40}).AddComponent<Image>().sprite.name = "flag-" + std::to_string(i % 12);
    SceneObject& toggle = Box(row, "Toggle", {570, 5}, {40, 40});
    toggle.AddComponent<Image>().sprite.name = "circle";
    toggle.AddComponent<Toggle>();
  }
};

// Layout, triangles and submission of a steady screen: nothing changed since last frame. The
// renderer's EndFrame (no world to draw, headless) only empties its list of UI triangles.
void BM_UiSubmit300Widgets(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    s.ui->LateUpdate();
    s.render->EndFrame();
  }
  state.counters["vertices"] = static_cast<double>(s.ui->Mesh().Size());
}
BENCHMARK(BM_UiSubmit300Widgets)->Unit(benchmark::kMicrosecond);

// The same with a tenth of the labels rewritten each frame, as score counters are.
void BM_UiSubmit300WidgetsCountersChanging(benchmark::State& state) {
  Screen s;
  int n = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < s.counters.size(); i += 10) {
      s.counters[i]->text = "<b>Kills</b> <color=#ffcc00>" + std::to_string(++n % 1000) + "</color>";
    }
    s.ui->LateUpdate();
    s.render->EndFrame();
  }
}
BENCHMARK(BM_UiSubmit300WidgetsCountersChanging)->Unit(benchmark::kMicrosecond);

void BM_UiLayout300Widgets(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.ui->Layout();
}
BENCHMARK(BM_UiLayout300Widgets)->Unit(benchmark::kMicrosecond);

// Three fingers going down and up on widgets: the input phase of the UI.
void BM_UiRouteThreeTouches(benchmark::State& state) {
  Screen s;
  auto* in = s.engine.GetSystem<input::InputSystem>();
  for (auto _ : state) {
    for (int id = 1; id <= 3; ++id) {
      input::InputEvent e;
      e.pointerId = id;
      e.position = {90.0f + 640 * static_cast<float>(id - 1), 25};
      e.type = input::InputEvent::Type::PointerDown;
      in->InjectEvent(e);
      e.type = input::InputEvent::Type::PointerUp;
      in->InjectEvent(e);
    }
    in->BeginFrame();
    s.ui->BeginFrame();
  }
}
BENCHMARK(BM_UiRouteThreeTouches)->Unit(benchmark::kMicrosecond);

// A whole headless frame: 2,000 mesh renderers and the 300 widgets over them.
void BM_FrameOf2000ObjectsAnd300Widgets(benchmark::State& state) {
  Screen s(2000);
  for (auto _ : state) s.engine.Step(1.0 / 60);
  state.counters["uiVertices"] = static_cast<double>(s.render->LastFrameStats().uiVertices);
  state.counters["objects"] = s.render->LastFrameStats().objectsDrawn;
}
BENCHMARK(BM_FrameOf2000ObjectsAnd300Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trifront::ui

BENCHMARK_MAIN();
