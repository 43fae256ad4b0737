/*
 * Computes pictures texel by texel into RGBA buffers. A grey pattern is a function from a texel to
 * a brightness; Generate finds it by name, runs it over the whole square and writes opaque grey.
 * Leaves and DecalAtlas fill their buffers themselves because their alpha varies. Define stores
 * finished pictures in a map shared by the whole process, which Generate consults only after the
 * built-in names, so a picture must be defined before it is asked for.
 */
#include "platform/render/TextureGenerator.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

namespace trifront::render {

namespace {

// The pattern cells divide this evenly, which is what lets them tile: 128 / 16 gives 8 checker
// squares, an even number, so the colours still alternate across the seam.
constexpr int kSize = 128;

float Fbm(float x, float y, int wrap) {
  // Octaves wrap at multiples of the base period, so the picture tiles.
  float sum = 0, amplitude = 0.5f, frequency = 1;
  for (int octave = 0; octave < 4; ++octave) {
    const int w = wrap * static_cast<int>(frequency);
    // The wrap doubles with the frequency: a base of 8 gives 8, 16, 32 and 64. The third
    // coordinate stays at 0.5 because gradient noise is zero at whole-number points, and the
    // octave as seed keeps the layers from repeating one another.
    sum += amplitude * stb_perlin_noise3_wrap_nonpow2(x * frequency, y * frequency, 0.5f, w, w, 0, static_cast<unsigned char>(octave));
    amplitude *= 0.5f;
    frequency *= 2;
  }
  return sum;  // about [-0.9, 0.9]
}

// Repeatable value in [0, 1] for a cell, so all texels of one brick or grid square get the same
// shade. The arithmetic is unsigned because overflow then wraps instead of being undefined.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}

float Checker(int x, int y) { return ((x / 16 + y / 16) & 1) ? 0.55f : 1.0f; }

float Noise(int x, int y) {
  // 128 texels span 8 noise units, equal to the wrap passed to Fbm; changing one without the other
  // breaks the seam.
  const float f = 8.0f / kSize;
  return std::clamp(0.86f + 0.35f * Fbm(static_cast<float>(x) * f, static_cast<float>(y) * f, 8), 0.0f, 1.0f);
}

float Bricks(int x, int y) {
  // Four rows of two bricks, every other row shifted by half a brick.
  const int rowHeight = kSize / 4, brickWidth = kSize / 2;
  const int row = y / rowHeight;
  // The modulo joins the brick cut by the picture's edge: in an odd row x = 100 becomes 132 % 128
  // = 4 and x = 10 becomes 42, both column 0, so both halves hash to one shade.
  const int shifted = (x + (row & 1) * brickWidth / 2) % kSize;
  const int col = shifted / brickWidth;
  // Mortar darker than the bricks: the relief read from brightness sinks it between them.
  if (y % rowHeight < 3 || shifted % brickWidth < 3) return 0.5f;
  return 0.7f + 0.25f * Hash(col, row) + 0.05f * Noise(x, y);
}

float Stripes(int x, int y) {
  // Eight whole waves fit the height, and the noise that bends them spans 128 / 32 = 4 units, its
  // wrap, so both directions tile.
  const float wave = std::sin((static_cast<float>(y) + 6 * Fbm(static_cast<float>(x) / 32, static_cast<float>(y) / 32, 4)) *
                              (2 * 3.14159265f * 8 / kSize));
  return 0.8f + 0.15f * wave;
}

// Furrows running down a trunk, wavering.
float Bark(int x, int y) {
  const float f = static_cast<float>(kSize);
  const float wobble = 3 * Fbm(static_cast<float>(y) * 4 / f, static_cast<float>(x) * 4 / f, 4);
  // Six whole sine periods keep the seam closed; the absolute value doubles them to twelve dark
  // furrows, one at each zero crossing.
  const float furrow = std::abs(std::sin((static_cast<float>(x) + wobble * 4) * (2 * 3.14159265f * 6 / f)));
  return 0.55f + 0.35f * std::pow(furrow, 0.6f) + 0.1f * Fbm(static_cast<float>(x) * 16 / f, static_cast<float>(y) * 16 / f, 16);
}

float Grid(int x, int y) {
  const bool line = x % 32 < 2 || y % 32 < 2;
  return line ? 0.55f : 0.95f + 0.05f * Hash(x / 32, y / 32);
}

// Returns null for Leaves as well, which has no brightness function; Generate handles that name
// before calling this.
float (*Find(std::string_view pattern))(int, int) {
  if (pattern == "Checker") return &Checker;
  if (pattern == "Noise") return &Noise;
  if (pattern == "Bricks") return &Bricks;
  if (pattern == "Stripes") return &Stripes;
  if (pattern == "Grid") return &Grid;
  if (pattern == "Bark") return &Bark;
  return nullptr;
}

// Read only by Patterns. A pattern added to Find must be named here too, or it works but is not
// listed.
const char* const kBuiltIn[] = {"Checker", "Noise", "Bricks", "Stripes", "Grid", "Bark", "Leaves"};

// Leaves: a round clump of opaque blades with holes between them, in alpha; not for tiling.
void Leaves(Image& out) {
  out.width = out.height = kSize;
  out.rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float clump = Fbm(fx * 8 / kSize, fy * 8 / kSize, 8);
      const float vein = Fbm(fx * 32 / kSize, fy * 32 / kSize, 32);
      const float shade = std::clamp(0.75f + 0.3f * vein + 0.2f * clump, 0.0f, 1.0f);
      uint8_t* p = &out.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
      p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(shade * 255));
      // A round clump: fewer leaves towards the card's edges, none at them.
      const float u = fx / kSize * 2 - 1, v = fy / kSize * 2 - 1;
      const float edge = std::max(0.0f, std::sqrt(u * u + v * v) - 0.45f) * 1.6f;
      // Alpha is either 0 or 255, for cut-out drawing. The 0.97 limit clears the border whatever
      // the noise says: x = 0, 1 and 127 lie outside it, x = 2 (u = -0.969) inside.
      p[3] = clump + 0.35f * vein - edge > -0.05f && std::max(std::abs(u), std::abs(v)) < 0.97f ? 255 : 0;
    }
  }
}

// Built on first use, so it is ready even for a call made during static initialisation. The
// transparent comparison lets Generate search by string_view without making a string.
std::map<std::string, Image, std::less<>>& Defined() {
  static std::map<std::string, Image, std::less<>> pictures;
  return pictures;
}

}  // namespace

bool TextureGenerator::Define(std::string name, Image image) {
  // The signs are tested first, since a negative size would turn huge in the unsigned product. A
  // 2x2 picture needs 16 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Error("render: picture '{}' of {}x{} texels has {} bytes", name, image.width, image.height, image.rgba.size());
    return false;
  }
  Defined()[std::move(name)] = std::move(image);
  return true;
}

// When the name is unknown, out is left as it was.
bool TextureGenerator::Generate(std::string_view pattern, Image& out) {
  if (pattern == "Leaves") {
    Leaves(out);
    return true;
  }
  auto* shade = Find(pattern);
  if (!shade) {
    auto it = Defined().find(pattern);
    if (it == Defined().end()) return false;
    // A copy: redefining the picture later does not change images already handed out.
    out = it->second;
    return true;
  }
  out.width = out.height = kSize;
  out.rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Clamped before the conversion, as a byte cannot hold a brightness above 1; 0.55 becomes
      // 140.
      const auto v = static_cast<uint8_t>(std::lround(std::clamp(shade(x, y), 0.0f, 1.0f) * 255));
      uint8_t* p = &out.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  }
  return true;
}

void TextureGenerator::DecalAtlas(Image& out) {
  constexpr int cell = 64, cells = 3;
  out.width = cell * cells;
  out.height = cell;
  out.rgba.assign(static_cast<size_t>(out.width) * cell * 4, 0);
  for (int y = 0; y < cell; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const int kind = x / cell;
      // Measured at texel centres within the cell, so each decal is symmetric about its middle: u
      // runs from -0.984 to 0.984.
      const float u = (static_cast<float>(x % cell) + 0.5f) / cell * 2 - 1, v = (static_cast<float>(y) + 0.5f) / cell * 2 - 1;
      const float r = std::sqrt(u * u + v * v);
      const float n = Fbm(static_cast<float>(x) / 12, static_cast<float>(y) / 12, 16);  // about [-0.9, 0.9]
      float rgb[3] = {0, 0, 0}, alpha = 0;
      if (kind == 0) {
        // A dark hole inside a ring of broken, paler surface.
        const float hole = std::clamp((0.36f - r) / 0.06f, 0.0f, 1.0f);
        // With n = 0 the ring is solid out to radius 0.68 and gone at 0.8; the noise moves that
        // limit to break the outline.
        const float ring = std::clamp((0.8f + 0.25f * n - r) / 0.12f, 0.0f, 1.0f);
        const float shade = 0.02f + 0.12f * (1 - hole);
        rgb[0] = rgb[1] = rgb[2] = shade;
        alpha = std::max(hole, ring * 0.85f);
      } else if (kind == 1) {
        // Soot, heaviest at the middle, with a ragged edge.
        const float edge = std::clamp((0.85f + 0.3f * n - r) / 0.35f, 0.0f, 1.0f);
        rgb[0] = rgb[1] = rgb[2] = 0.04f + 0.05f * (n + 1);
        alpha = edge * (0.75f + 0.2f * n);
      } else {
        // A splat: a round core with lobes thrown out by the noise.
        const float edge = std::clamp((0.6f + 0.45f * n - r) / 0.08f, 0.0f, 1.0f);
        // The noise that shifts the rim, between radius 0.2 and 1.0 or so, also varies the red.
        rgb[0] = 0.35f + 0.1f * n;
        rgb[1] = rgb[2] = 0.02f;
        alpha = edge * 0.9f;
      }
      uint8_t* p = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::lround(std::clamp(rgb[c], 0.0f, 1.0f) * 255));
      p[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    }
  }
}

std::vector<std::string> TextureGenerator::Patterns() {
  std::vector<std::string> names(std::begin(kBuiltIn), std::end(kBuiltIn));
  for (const auto& [name, image] : Defined()) names.push_back(name);
  return names;
}

}  // namespace trifront::render
