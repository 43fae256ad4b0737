#include "game/weapons/WeaponIcons.h"

#include "game/weapons/WeaponCatalog.h"
#include "platform/engine/Math.h"
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace trifront {

namespace {

// One piece of a silhouette, in fractions of the picture (x right, y down): a box leaning by
// `lean` (x shift over its height), with rounded corners, or a disc when round.
struct Piece {
  float x0, y0, x1, y1;
  float lean = 0;
  bool round = false;
};

float BoxDistance(Vec2 p, const Piece& b, Vec2 size) {
  const Vec2 lo(b.x0 * size.x, b.y0 * size.y), hi(b.x1 * size.x, b.y1 * size.y);
  const float t = std::clamp((p.y - lo.y) / std::max(hi.y - lo.y, 1.0f), 0.0f, 1.0f);
  p.x -= b.lean * size.x * t;
  const Vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  if (b.round) return glm::length((p - centre) / half) * std::min(half.x, half.y) - std::min(half.x, half.y);
  const float radius = std::min({half.x, half.y, 3.0f});
  const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

using Design = std::vector<Piece>;

const std::array<Design, WeaponCatalog::kCount>& Designs() {
  static const std::array<Design, WeaponCatalog::kCount> designs = {{
      // 0 knife: handle, guard, blade
      {{0.08f, 0.44f, 0.34f, 0.58f}, {0.33f, 0.36f, 0.37f, 0.66f}, {0.37f, 0.42f, 0.93f, 0.54f, -0.03f}},
      // 1 pistol: slide, grip, trigger guard
      {{0.26f, 0.26f, 0.76f, 0.42f}, {0.28f, 0.42f, 0.42f, 0.84f, -0.06f}, {0.42f, 0.42f, 0.52f, 0.56f}},
      // 2 submachine gun
      {{0.06f, 0.36f, 0.22f, 0.46f}, {0.20f, 0.30f, 0.66f, 0.46f}, {0.66f, 0.35f, 0.86f, 0.41f},
       {0.48f, 0.46f, 0.56f, 0.82f, 0.05f}, {0.30f, 0.46f, 0.38f, 0.72f, -0.04f}},
      // 3 shotgun: stock, receiver, barrel, pump
      {{0.04f, 0.40f, 0.28f, 0.56f, 0.0f}, {0.28f, 0.34f, 0.44f, 0.52f}, {0.44f, 0.36f, 0.97f, 0.43f},
       {0.52f, 0.45f, 0.80f, 0.54f}, {0.33f, 0.52f, 0.40f, 0.72f, -0.04f}},
      // 4 assault rifle: stock, body, barrel, curved magazine, grip
      {{0.04f, 0.36f, 0.26f, 0.50f}, {0.26f, 0.30f, 0.64f, 0.46f}, {0.64f, 0.34f, 0.96f, 0.40f},
       {0.50f, 0.46f, 0.60f, 0.86f, 0.08f}, {0.33f, 0.46f, 0.41f, 0.74f, -0.05f}},
      // 5 sniper rifle: long barrel and a scope
      {{0.02f, 0.40f, 0.26f, 0.54f}, {0.26f, 0.36f, 0.60f, 0.50f}, {0.60f, 0.40f, 0.99f, 0.45f},
       {0.34f, 0.18f, 0.58f, 0.31f}, {0.40f, 0.30f, 0.44f, 0.37f}, {0.49f, 0.50f, 0.56f, 0.70f},
       {0.31f, 0.50f, 0.38f, 0.72f, -0.04f}},
      // 6 heavy machine gun: thick body, barrel, box magazine, bipod
      {{0.04f, 0.34f, 0.22f, 0.52f}, {0.22f, 0.26f, 0.66f, 0.50f}, {0.66f, 0.32f, 0.97f, 0.41f},
       {0.40f, 0.50f, 0.58f, 0.76f}, {0.84f, 0.41f, 0.87f, 0.80f, 0.04f}, {0.84f, 0.41f, 0.87f, 0.80f, -0.04f}},
      // 7 Gatling gun: housing, three barrels, handle, ammunition box
      {{0.10f, 0.24f, 0.42f, 0.62f}, {0.42f, 0.28f, 0.97f, 0.34f}, {0.42f, 0.40f, 0.97f, 0.46f},
       {0.42f, 0.52f, 0.97f, 0.58f}, {0.86f, 0.24f, 0.90f, 0.62f}, {0.18f, 0.12f, 0.34f, 0.24f},
       {0.16f, 0.62f, 0.36f, 0.86f}},
      // 8 grenade pack: body and lever
      {{0.36f, 0.22f, 0.64f, 0.90f, 0, true}, {0.44f, 0.10f, 0.56f, 0.26f}, {0.56f, 0.12f, 0.64f, 0.44f, 0.02f}},
      // 9 carbine with a carry handle
      {{0.06f, 0.36f, 0.26f, 0.50f}, {0.26f, 0.32f, 0.62f, 0.48f}, {0.62f, 0.36f, 0.92f, 0.42f},
       {0.34f, 0.20f, 0.56f, 0.26f}, {0.36f, 0.24f, 0.39f, 0.32f}, {0.52f, 0.24f, 0.55f, 0.32f},
       {0.46f, 0.48f, 0.54f, 0.82f, 0.03f}, {0.30f, 0.48f, 0.37f, 0.72f, -0.04f}},
      // 10 battle rifle: top rail, straight magazine
      {{0.04f, 0.34f, 0.24f, 0.50f}, {0.24f, 0.30f, 0.66f, 0.48f}, {0.24f, 0.25f, 0.66f, 0.29f},
       {0.66f, 0.35f, 0.95f, 0.41f}, {0.46f, 0.48f, 0.55f, 0.80f}, {0.30f, 0.48f, 0.37f, 0.74f, -0.04f}},
      // 11 grenade launcher: fat tube, grip, stock
      {{0.06f, 0.36f, 0.26f, 0.50f}, {0.26f, 0.28f, 0.48f, 0.56f}, {0.46f, 0.24f, 0.90f, 0.60f},
       {0.30f, 0.56f, 0.38f, 0.82f, -0.04f}, {0.60f, 0.60f, 0.68f, 0.78f}},
  }};
  return designs;
}

void Paint(const Design& design, int w, int h, uint8_t* rgba) {
  const Vec2 size(static_cast<float>(w), static_cast<float>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float d = 1e9f;
      for (const Piece& piece : design) d = std::min(d, BoxDistance(p, piece, size));
      uint8_t* px = rgba + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(std::lround(ui::SpriteLibrary::Coverage(d) * 255));
    }
  }
}

[[maybe_unused]] const bool iconsAdded = [] {
  for (int i = 0; i < WeaponCatalog::kCount; ++i) {
    const Design& design = Designs()[static_cast<size_t>(i)];
    ui::SpriteLibrary::AddRecipe(WeaponIcons::Name(i), WeaponIcons::kWidth, WeaponIcons::kHeight, Vec4(0),
                                 [&design](int w, int h, uint8_t* rgba) { Paint(design, w, h, rgba); });
  }
  return true;
}();

}  // namespace

std::string WeaponIcons::Name(int index) { return "weapon-" + std::to_string(index); }

}  // namespace trifront
