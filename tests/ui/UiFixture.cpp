/*
 * Sets up a headless engine with input and UI for each test, and turns helper calls into injected
 * input events. Touch helpers go through Inject, which also records the pointer's position so that
 * Move can work out its delta. Of the input helpers here only Tap steps the engine; after the
 * others a test calls Step to have the events delivered.
 */
#include "ui/UiFixture.h"

#include "platform/content/FolderSource.h"
#include "platform/input/BindingParser.h"

namespace trifront::testing {

UiFixture::UiFixture() {
  render::RenderConfig config;
  config.headless = true;
  render = &engine.AddSystem(render::RenderSystem::Create(config));
  input = &engine.AddSystem(std::make_unique<input::InputSystem>(engine));
  Diagnostics errors;
  input::InputBindings bindings;
  EXPECT_TRUE(input::ReadBindings(FolderSource(TRIFRONT_SOURCE_DIR "/content"), errors, bindings));
  input->SetBindings(std::move(bindings));
  ui = &engine.AddSystem(std::make_unique<ui::UiSystem>(engine));
  engine.RegisterScene({"Ui", 0, [](Scene&) { return true; }});
  // Widget creates objects through ActiveScene(), so a scene has to be loaded before any test body
  // runs.
  engine.LoadSceneNow("Ui");
  canvas = &engine.CreateObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::CanvasScaler>();
}

SceneObject& UiFixture::Widget(const std::string& name, Vec2 position, Vec2 size, SceneObject* parent, bool image) {
  SceneObject& o = engine.ActiveScene()->CreateObject(name, parent ? parent : canvas);
  auto& rt = o.AddComponent<ui::RectTransform>();
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  if (image) o.AddComponent<ui::Image>();
  return o;
}

void UiFixture::Inject(input::InputEvent::Type type, Vec2 position, int pointer, Vec2 delta) {
  input::InputEvent e;
  e.type = type;
  e.pointerId = pointer;
  e.position = position;
  e.delta = delta;
  e.button = pointer == 0 ? 1 : 0;
  input->InjectEvent(e);
  // Pointer ids wrap into the 16 slots, so ids 1 and 17 would share a remembered position.
  lastPosition[static_cast<size_t>(pointer) % lastPosition.size()] = position;
}

void UiFixture::Move(Vec2 p, int pointer) {
  // Read before Inject, which overwrites the slot with p.
  const Vec2 from = lastPosition[static_cast<size_t>(pointer) % lastPosition.size()];
  Inject(input::InputEvent::Type::PointerMove, p, pointer, p - from);
}

void UiFixture::Key(const std::string& name) {
  input::InputEvent e;
  e.type = input::InputEvent::Type::KeyDown;
  e.key = name;
  input->InjectEvent(e);
  // Only the type changes, so the key name carries over to the release.
  e.type = input::InputEvent::Type::KeyUp;
  input->InjectEvent(e);
}

void UiFixture::TypeText(const std::string& text) {
  input::InputEvent e;
  e.type = input::InputEvent::Type::Text;
  e.text = text;
  input->InjectEvent(e);
}

void UiFixture::Tap(Vec2 p, int pointer) {
  Down(p, pointer);
  Up(p, pointer);
  Step();
}

}  // namespace trifront::testing
