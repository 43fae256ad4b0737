#include "game/weapons/GrenadeIcons.h"

#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace trifront {

namespace {
constexpr auto Cover = &ui::SpriteLibrary::Coverage;
constexpr int kIconSize = 96;

// The grenade's outline coverage at a texel centre (x, y from the top left).
float Grenade(float x, float y) {
  const float body = std::hypot((x - 44) / 30, (y - 58) / 34) - 1;          // the body, an upright oval
  const float cap = std::max(std::abs(x - 44) - 11, std::abs(y - 20) - 7);  // the fuse head
  const float lever = std::max(std::abs(x - 62) - 4, std::abs(y - 34) - 14); // the lever down its side
  const float ring = std::abs(std::hypot(x - 66, y - 14) - 8) - 2.5f;      // the pin's ring
  return std::max({Cover(body * 28), Cover(cap), Cover(lever), Cover(ring)});
}

void Paint(int w, int h, uint8_t* rgba, bool struck) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      float cover = Grenade(px, py);
      float red = 0;
      if (struck) {
        // A bar from top right to bottom left, over the picture.
        const float bar = std::abs(px + py - kIconSize) / std::sqrt(2.0f) - 5;
        red = Cover(bar);
        cover = std::max(cover * 0.6f, red);
      }
      uint8_t* p = rgba + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      p[0] = 255;
      p[1] = p[2] = static_cast<uint8_t>(std::lround(255 * (1 - red)));
      p[3] = static_cast<uint8_t>(std::lround(255 * cover));
    }
  }
}

[[maybe_unused]] const bool iconsAdded = [] {
  ui::SpriteLibrary::AddRecipe(kGrenadeSprite, kIconSize, kIconSize, {}, [](int w, int h, uint8_t* rgba) { Paint(w, h, rgba, false); });
  ui::SpriteLibrary::AddRecipe(kNoGrenadeSprite, kIconSize, kIconSize, {}, [](int w, int h, uint8_t* rgba) { Paint(w, h, rgba, true); });
  return true;
}();
}  // namespace

}  // namespace trifront
