#pragma once
// Generated pictures for materials: light grey patterns that the material's colour tints.
// Every pattern tiles seamlessly. Patterns: Checker, Noise, Bricks, Stripes, Grid.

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
  // False when there is no pattern of that name.
  static bool Generate(std::string_view pattern, Image& out);
  static const std::vector<std::string>& Patterns();
};

}  // namespace trifront::render
