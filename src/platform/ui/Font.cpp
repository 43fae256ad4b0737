/*
 * Holds a face's file in memory and answers metric, glyph and raster queries on it through
 * stb_truetype. Load is the only way to get a Font, so the queries can rely on the face having
 * parsed. Each size-dependent query computes its scale from the size passed in, so one Font serves
 * any size and keeps no state per size.
 */
#include "platform/ui/Font.h"

#include "platform/engine/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace trifront::ui {

struct Font::Impl {
  // stb_truetype points into these bytes instead of copying them, so they must stay unchanged for
  // as long as info is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
  // With 2048 units per em, 16 px gives a scale of 16 / 2048, so an advance of 1024 units becomes
  // 8 px.
  float Scale(float px) const { return stbtt_ScaleForMappingEmToPixels(&info, px); }
};

Font::Font(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("font '{}': cannot be read", path);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (impl->data.empty() || offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    Log::Error("font '{}': not a TrueType font", path);
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

float Font::Ascent(float px) const { return static_cast<float>(impl->ascent) * impl->Scale(px); }
float Font::Descent(float px) const { return static_cast<float>(-impl->descent) * impl->Scale(px); }
float Font::LineHeight(float px) const {
  // The raw descent is negative below the baseline, so subtracting it adds: ascent 1900, descent
  // -480 and gap 0 make 2380 units.
  return static_cast<float>(impl->ascent - impl->descent + impl->lineGap) * impl->Scale(px);
}

int Font::GlyphIndex(uint32_t codepoint) const { return stbtt_FindGlyphIndex(&impl->info, static_cast<int>(codepoint)); }

float Font::Advance(int glyph, float px) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl->info, glyph, &advance, &bearing);
  return static_cast<float>(advance) * impl->Scale(px);
}

float Font::Kerning(int left, int right, float px) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl->info, left, right)) * impl->Scale(px);
}

Font::Box Font::GlyphBox(int glyph, float px, float shiftX) const {
  Box b;
  const float s = impl->Scale(px);
  stbtt_GetGlyphBitmapBoxSubpixel(&impl->info, glyph, s, s, shiftX, 0, &b.x0, &b.y0, &b.x1, &b.y1);
  return b;
}

// px and shiftX must be those given to GlyphBox, whose extent sets w and h; with others the glyph
// would not fit its buffer.
void Font::Rasterize(int glyph, float px, uint8_t* out, int w, int h, int stride, float shiftX) const {
  const float s = impl->Scale(px);
  stbtt_MakeGlyphBitmapSubpixel(&impl->info, out, w, h, stride, s, s, shiftX, 0, glyph);
}

}  // namespace trifront::ui
