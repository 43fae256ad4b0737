/*
 * Paints the bomb and key pictures pixel by pixel. Paint passes each pixel's centre to Bomb or
 * Key, which measure their shapes as signed distances, negative inside, and give the resulting
 * coverage to IconLayers::Lay. Later layers go over earlier ones, so the order of the Lay calls
 * decides what hides what. Both painters are registered as recipes during static initialisation.
 */
#include "game/objectives/ObjectiveIcons.h"

#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace trifront {

namespace {
constexpr auto Cover = &ui::SpriteLibrary::Coverage;
constexpr int kIconSize = 96;

struct Colour {
  float r, g, b;
};

// Negative inside the box, zero on its edge. With cx 62 and hx 8, x = 72 at the centre height
// gives 2.
float Box(float x, float y, float cx, float cy, float hx, float hy) {
  return std::max(std::abs(x - cx) - hx, std::abs(y - cy) - hy);
}

float Segment(float x, float y, float ax, float ay, float bx, float by) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // Clamped to 0..1 so that points beyond an end measure to that end. The two ends must differ, or
  // this divides by zero.
  const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * h, py - dy * h);
}

// Paints layers back to front: each a coverage and a colour laid over what is below.
class IconLayers {
 public:
  IconLayers(int w, uint8_t* rgba) : w(w), rgba(rgba) {}
  void Lay(int x, int y, float cover, Colour c) {
    uint8_t* p = rgba + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    const float below = p[3] / 255.0f;
    const float alpha = cover + below * (1 - cover);
    // Nothing laid and nothing below: leaving here keeps mix from dividing by zero.
    if (alpha <= 0) return;
    auto mix = [&](uint8_t old, float now) {
      // Half cover of 1.0 over an opaque 100 gives 127.5 + 50, stored as 178.
      return static_cast<uint8_t>(std::lround((now * 255 * cover + old * below * (1 - cover)) / alpha));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
  }

 private:
  int w;
  uint8_t* rgba;
};

template <typename Shade>
void Paint(int w, int h, uint8_t* rgba, Shade shade) {
  IconLayers canvas(w, rgba);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) shade(canvas, x, y, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
  }
}

// A dark round charge with a light rim (it must stand out on sky and on gloom), its cap, a
// fuse and the spark at the fuse's end.
void Bomb(IconLayers& c, int x, int y, float px, float py) {
  const float body = std::hypot(px - 42, py - 56) - 30;
  const float cap = Box(px, py, 62, 30, 8, 7);
  const float fuse = std::min(Segment(px, py, 64, 24, 72, 14), Segment(px, py, 72, 14, 80, 12)) - 2.5f;
  const float spark = std::hypot(px - 82, py - 11) - 7;
  const float rays = std::min(Segment(px, py, 72, 1, 92, 21), Segment(px, py, 72, 21, 92, 1)) - 1.5f;
  // Taking 3 off the distance grows the shape by 3 pixels, so a rim still shows once the cap and
  // body are laid on top.
  c.Lay(x, y, Cover(std::min(body, cap) - 3), {0.95f, 0.95f, 0.92f});
  c.Lay(x, y, Cover(fuse), {0.62f, 0.45f, 0.25f});
  c.Lay(x, y, Cover(cap), {0.35f, 0.36f, 0.38f});
  c.Lay(x, y, Cover(body), {0.13f, 0.14f, 0.16f});
  c.Lay(x, y, Cover(std::hypot(px - 32, py - 45) - 7) * 0.8f, {0.5f, 0.52f, 0.56f});
  // max keeps only the part of the crossed rays within 11 pixels of the spark's centre.
  c.Lay(x, y, Cover(std::max(rays, std::hypot(px - 82, py - 11) - 11)), {1, 0.82f, 0.25f});
  c.Lay(x, y, Cover(spark), {1, 0.55f, 0.1f});
}

// A key lying flat: a ring bow, the shaft and two teeth.
void Key(IconLayers& c, int x, int y, float px, float py) {
  // A band 6 to either side of radius 14, so the ring runs from 8 to 20.
  const float bow = std::abs(std::hypot(px - 26, py - 48) - 14) - 6;
  const float shaft = Box(px, py, 62, 48, 24, 5);
  const float teeth = std::min(Box(px, py, 72, 60, 4, 8), Box(px, py, 83, 58, 3.5f, 6));
  c.Lay(x, y, Cover(std::min({bow, shaft, teeth})), {1, 1, 1});
}

[[maybe_unused]] const bool iconsAdded = [] {
  ui::SpriteLibrary::AddRecipe(kBombSprite, kIconSize, kIconSize, {}, [](int w, int h, uint8_t* rgba) { Paint(w, h, rgba, Bomb); });
  ui::SpriteLibrary::AddRecipe(kKeySprite, kIconSize, kIconSize, {}, [](int w, int h, uint8_t* rgba) { Paint(w, h, rgba, Key); });
  return true;
}();
}  // namespace

}  // namespace trifront
