#pragma once
// Generated pictures for materials: light grey patterns that the material's colour tints.
// The built-in patterns tile seamlessly: Checker, Noise, Bricks, Stripes, Grid, Bark; and
// Leaves (a round clump with holes in its alpha, for cut-out foliage cards; it does not tile). Games may
// add pictures of their own (a crosshair, a decal) under a name materials can use; define
// them before a material that uses them is first drawn.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trifront::render {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top-down
};

class TextureGenerator {
 public:
  // False when there is no pattern or picture of that name.
  static bool Generate(std::string_view pattern, Image& out);
  // The built-in patterns, then the defined pictures.
  static std::vector<std::string> Patterns();
  // The decal pictures side by side, one square cell per DecalKind in its order (bullet hole,
  // scorch, blood), coloured, with opacity in alpha.
  static void DecalAtlas(Image& out);
  // Adds or replaces a picture; false (logged) when its size and pixels do not agree.
  static bool Define(std::string name, Image image);
};

}  // namespace trifront::render
