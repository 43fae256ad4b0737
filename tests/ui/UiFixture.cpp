#include "ui/UiFixture.h"

namespace trifront::testing {

UiFixture::UiFixture() {
  render::RenderConfig config;
  config.headless = true;
  render = &engine.AddSystem(render::RenderSystem::Create(config));
  input = &engine.AddSystem(std::make_unique<ui::InputSystem>(engine));
  ui = &engine.AddSystem(std::make_unique<ui::UiSystem>(engine));
  engine.RegisterScene({"Ui", 0, [](Scene&) { return true; }});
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

void UiFixture::Inject(render::InputEvent::Type type, Vec2 position, int pointer, Vec2 delta) {
  render::InputEvent e;
  e.type = type;
  e.pointerId = pointer;
  e.position = position;
  e.delta = delta;
  e.button = pointer == 0 ? 1 : 0;
  render->InjectEvent(e);
  lastPosition[static_cast<size_t>(pointer) % lastPosition.size()] = position;
}

void UiFixture::Move(Vec2 p, int pointer) {
  const Vec2 from = lastPosition[static_cast<size_t>(pointer) % lastPosition.size()];
  Inject(render::InputEvent::Type::PointerMove, p, pointer, p - from);
}

void UiFixture::Key(const std::string& name) {
  render::InputEvent e;
  e.type = render::InputEvent::Type::KeyDown;
  e.key = name;
  render->InjectEvent(e);
  e.type = render::InputEvent::Type::KeyUp;
  render->InjectEvent(e);
}

void UiFixture::TypeText(const std::string& text) {
  render::InputEvent e;
  e.type = render::InputEvent::Type::Text;
  e.text = text;
  render->InjectEvent(e);
}

void UiFixture::Tap(Vec2 p, int pointer) {
  Down(p, pointer);
  Up(p, pointer);
  Step();
}

}  // namespace trifront::testing
