#pragma once
// An engine with a small hidden window and a loaded empty scene. Tests that use it skip,
// naming the reason, when no display or GL 3.3 context can be had.

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

namespace trifront::render::testing {

class WindowedRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override;

  Camera& AddCamera(Vec3 position, Vec3 lookAt);
  MeshRenderer& AddRenderer(const char* mesh, const char* material, Vec3 position, Vec3 scale = {1, 1, 1});
  void Frame() {
    engine.Step(1.0 / 60);
    pixels.clear();
  }
  // The pixel at x, y (top-left origin) of the last frame.
  std::array<int, 4> Pixel(int x, int y);
  std::array<int, 4> PixelAt(Vec2 p) { return Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // Pixels of the last frame for which `pick` holds.
  int CountPixels(const std::function<bool(const std::array<int, 4>&)>& pick);
  // With TRIFRONT_TEST_SHOTS set to a folder, writes the last frame there as NAME.png, for
  // looking at; otherwise nothing.
  void Keep(const char* name);

  Engine engine;
  RenderSystem* render = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

}  // namespace trifront::render::testing
