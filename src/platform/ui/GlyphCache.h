#pragma once
// Glyphs of the DejaVu faces at whole pixel sizes, rasterised into the UI atlas the first
// time they are drawn. Families: "DejaVuSans" (the default), "DejaVuSansMono" and
// "DejaVuSerif", each with bold, italic and bold italic faces, read from the fonts-dejavu-core
// folder (or $TRIFRONT_FONT_DIR). A family whose file is missing is reported once and draws
// nothing.

#include "platform/ui/Font.h"
#include "platform/ui/FontStyle.h"
#include "platform/ui/UiAtlas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trifront::ui {

class GlyphCache {
 public:
  static constexpr int kMinPixelSize = 1, kMaxPixelSize = 400;
  // Glyphs are drawn at this many offsets within a pixel, so that letters keep the spacing
  // the font gives them instead of each being moved to a whole pixel.
  static constexpr int kSubpixelSteps = 4;

  struct Glyph {
    Font::Box box;           // pixels from the pen on the baseline, y down
    UiAtlas::Region region;  // empty for blank glyphs such as the space
    float advance = 0;       // pixels
    int index = 0;           // the face's glyph index, for kerning
  };

  explicit GlyphCache(UiAtlas& atlas);
  ~GlyphCache();

  static const char* DefaultFamily() { return "DejaVuSans"; }
  static std::vector<std::string> Families();

  // A face of a family, or null when the family is unknown or its file unreadable.
  const Font* Face(std::string_view family, FontStyle style);
  // The glyph at a pixel size (clamped to the limits above), drawn for a pen that lies
  // phase / kSubpixelSteps of a pixel right of a whole pixel. Makes room in the atlas when it
  // is full, which changes the atlas generation.
  const Glyph& Get(const Font& face, uint32_t codepoint, int pixelSize, int phase = 0);

 private:
  struct Family {
    std::string name;
    std::array<std::string, 4> files;  // by FontStyle
    std::array<std::unique_ptr<Font>, 4> faces;
    std::array<bool, 4> tried{};
  };
  UiAtlas& atlas;
  uint32_t generation = 0;
  std::vector<Family> families;
  std::vector<const Font*> faceIds;  // a face's position here keys its glyphs
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::vector<uint8_t> coverage, rgba;
};

}  // namespace trifront::ui
