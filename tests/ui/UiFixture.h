#pragma once
// An engine with a headless renderer, input (with the game's bindings from content/config.json)
// and UI, a live scene and one canvas scaled from 1920x1080; helpers to build widgets and to
// touch the screen.

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace trifront::testing {

class UiFixture : public ::testing::Test {
 public:
  UiFixture();

  // An object under parent (the canvas by default) with a centred rect of this size at this
  // offset from the parent's centre, in canvas units, and an Image unless told otherwise.
  SceneObject& Widget(const std::string& name, Vec2 position, Vec2 size, SceneObject* parent = nullptr,
                      bool image = true);

  void Inject(input::InputEvent::Type type, Vec2 position, int pointer = 1, Vec2 delta = {0, 0});
  void Down(Vec2 p, int pointer = 1) { Inject(input::InputEvent::Type::PointerDown, p, pointer); }
  void Up(Vec2 p, int pointer = 1) { Inject(input::InputEvent::Type::PointerUp, p, pointer); }
  void Move(Vec2 p, int pointer = 1);
  void Key(const std::string& name);
  void TypeText(const std::string& text);
  // Down and up at one point, then a frame to deliver them.
  void Tap(Vec2 p, int pointer = 1);
  void Step(int frames = 1) { engine.StepFrames(frames, 1.0 / 60); }

  Engine engine;
  render::RenderSystem* render = nullptr;
  input::InputSystem* input = nullptr;
  ui::UiSystem* ui = nullptr;
  SceneObject* canvas = nullptr;
  std::vector<Vec2> lastPosition = std::vector<Vec2>(16, Vec2(0));
};

inline void ExpectRect(const ui::ScreenRect& r, float x0, float y0, float x1, float y1) {
  EXPECT_NEAR(r.xMin, x0, 0.01f);
  EXPECT_NEAR(r.yMin, y0, 0.01f);
  EXPECT_NEAR(r.xMax, x1, 0.01f);
  EXPECT_NEAR(r.yMax, y1, 0.01f);
}

// The centre of the screen at 1920x1080.
inline constexpr Vec2 kCentre{960, 540};

}  // namespace trifront::testing
