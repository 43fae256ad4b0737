/*
 * Draws each crosshair picture from a yes-or-no shape test and defines a texture and a material
 * under one shared name. Paint asks the shape about every texel centre and writes the answer into
 * the alpha channel; Define then wraps the image in a material that refers to it by that name. The
 * static initialiser at the end runs the whole set once at program start.
 */
#include "game/weapons/CrosshairPictures.h"

#include "platform/render/MaterialLibrary.h"
#include "platform/render/TextureGenerator.h"

#include <cmath>
#include <functional>

namespace trifront {

namespace {
constexpr int kPictureSize = 64;
constexpr float kHalf = kPictureSize / 2.0f;

// Coverage of a texel by a shape, from its distance to the centre (x, y in texels from it).
using Shape = std::function<bool(float x, float y)>;

render::Image Paint(const Shape& inside) {
  render::Image image;
  image.width = image.height = kPictureSize;
  // Every texel starts as opaque white and only alpha changes below, so cut-out texels keep white
  // colour beside the shape's edge.
  image.rgba.assign(static_cast<size_t>(kPictureSize) * kPictureSize * 4, 255);
  for (int y = 0; y < kPictureSize; ++y) {
    for (int x = 0; x < kPictureSize; ++x) {
      // The half texel samples at centres: columns 0 and 63 give -31.5 and 31.5, so a shape comes
      // out symmetric.
      const float cx = static_cast<float>(x) + 0.5f - kHalf, cy = static_cast<float>(y) + 0.5f - kHalf;
      image.rgba[(static_cast<size_t>(y) * kPictureSize + static_cast<size_t>(x)) * 4 + 3] = inside(cx, cy) ? 255 : 0;
    }
  }
  return image;
}

void Define(const char* name, const Shape& inside) {
  render::TextureGenerator::Define(name, Paint(inside));
  render::Material m;
  m.texture = name;
  m.unlit = true;
  m.alphaCutoff = 0.5f;
  m.doubleSided = true;
  m.specular = 0;
  render::MaterialLibrary::Global().Define(name, m);
}
}  // namespace

void DefineCrosshairPictures() {
  Define("CrosshairDot", [](float x, float y) { return std::hypot(x, y) < 6; });
  Define("CrosshairCross", [](float x, float y) {
    const float ax = std::abs(x), ay = std::abs(y);
    // Centres at 0.5 and 1.5 on both sides pass the 2.5 limit, so an arm is 4 texels wide; it runs
    // from 8.5 to 29.5, 22 texels long.
    const bool arm = (ax < 2.5f && ay > 8 && ay < 30) || (ay < 2.5f && ax > 8 && ax < 30);
    return arm;
  });
  Define("CrosshairRing", [](float x, float y) {
    const float r = std::hypot(x, y);
    return (r > 22 && r < 27) || r < 3.5f;
  });
  Define("CrosshairBrackets", [](float x, float y) {
    const float ax = std::abs(x), ay = std::abs(y);
    const bool corner = ax > 18 && ay > 18 && ax < 29 && ay < 29;
    // Cuts the inner part out of each corner square, leaving an L with legs 4 texels thick (25.5
    // to 28.5).
    return corner && (ax > 25 || ay > 25);
  });
}

// The catalogue learns the names at start-up, before any content is checked.
[[maybe_unused]] static const bool crosshairPicturesDefined = (DefineCrosshairPictures(), true);

}  // namespace trifront
