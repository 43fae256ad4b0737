#pragma once
// The generated sprites, by name: "white", "rounded-rect" (nine-sliced), "circle", "ring",
// "checkmark", "triangle", "gradient", "lock", "cross", the flags "flag-0" to "flag-11" and
// the avatars "avatar-0" to "avatar-5"; other layers add
// theirs with AddRecipe (weapon icons, avatars). The names are in AssetCatalog::Global() from
// program start (or from AddRecipe), so content that names a sprite is checked without a UI.
// A sprite is painted into the atlas the first time it is used, and again after the atlas
// starts over.

#include "platform/ui/UiAtlas.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <functional>
#include <map>
#include <vector>

namespace trifront::ui {

struct Sprite {
  UiAtlas::Region region;   // texels in the atlas
  Vec4 border{0, 0, 0, 0};  // nine-slice border in texels: left, bottom, right, top
};

class SpriteLibrary {
 public:
  static constexpr int kFlagCount = 12;
  static constexpr int kAvatarCount = 6;
  // The "ring" sprite's hole: its radius over the sprite's half-width. A label inside a ring
  // must fit in it.
  static constexpr float kRingHole = 49.0f / 64;

  explicit SpriteLibrary(UiAtlas& atlas);

  // The sprite of this name, placed in the atlas (making room when it is full, which changes
  // the atlas generation); null for an unknown name, logged once per name.
  const Sprite* Find(std::string_view name);
  const Sprite& White();

  static std::vector<std::string> Names();

  // Paints w*h RGBA texels, rows top-down, starting transparent black.
  using Painter = std::function<void(int w, int h, uint8_t* rgba)>;
  // For painters: how much of a texel lies inside a shape, from its signed distance to the
  // edge in texels (negative inside), so edges come out smooth.
  static float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }
  // A sprite every library can show from now on. border: nine-slice border in texels (left,
  // bottom, right, top). Call it at start-up; a name given twice is a programmer mistake.
  static void AddRecipe(std::string name, int w, int h, Vec4 border, Painter paint);

 private:
  void Sync();
  const Sprite& Placed(size_t recipe);

  UiAtlas& atlas;
  std::map<std::string, size_t, std::less<>> recipeByName;
  std::vector<Sprite> placed;       // by recipe
  std::vector<uint32_t> placedIn;   // atlas generation of each placement, 0 for none
  std::vector<std::string> reportedUnknown;
  std::vector<uint8_t> scratch;
};

}  // namespace trifront::ui
