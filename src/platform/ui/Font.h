#pragma once
// One TrueType face, read from a file and rasterised with stb_truetype. Sizes are in pixels
// per em.

#include <cstdint>
#include <memory>
#include <string>

namespace trifront::ui {

class Font {
 public:
  // Null (after logging why) when the file cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the pen on the baseline, y down
  };

  float Ascent(float pixelSize) const;   // above the baseline, > 0
  float Descent(float pixelSize) const;  // below the baseline, > 0
  float LineHeight(float pixelSize) const;

  int GlyphIndex(uint32_t codepoint) const;  // 0: the face's missing-glyph box
  float Advance(int glyph, float pixelSize) const;
  float Kerning(int left, int right, float pixelSize) const;
  // shiftX: the pen's offset from the whole pixel, in [0, 1).
  Box GlyphBox(int glyph, float pixelSize, float shiftX = 0) const;
  // Coverage bytes of the glyph into a w*h buffer with the given row stride.
  void Rasterize(int glyph, float pixelSize, uint8_t* out, int w, int h, int stride, float shiftX = 0) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

}  // namespace trifront::ui
