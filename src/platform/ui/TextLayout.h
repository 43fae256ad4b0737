#pragma once
// Lays rich-text runs out in a box: lines broken at spaces (or inside a word longer than the
// line) when wrapping, explicit line breaks, alignment, line spacing, and lines that do not
// fit dropped when truncating. Positions are pixels from the box's top-left corner, y down.

#include "platform/ui/FontStyle.h"
#include "platform/ui/GlyphCache.h"
#include "platform/ui/RichText.h"

#include <string_view>
#include <vector>

namespace trifront::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextLayoutSettings {
  std::string_view family;
  FontStyle style = FontStyle::Normal;
  float pixelSize = 14;      // the label's font size in pixels
  float pixelsPerUnit = 1;   // converts size tags, which are in font units, to pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool truncate = false;
  float lineSpacing = 1;
  Vec2 box{0, 0};  // pixels
};

struct PlacedGlyph {
  Vec2 p0, p1;    // top-left and bottom-right, pixels from the box's top-left
  Vec2 uv0, uv1;  // in the atlas
  int run = 0;    // which run it belongs to, for its colour
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  Vec2 caret{0, 0};  // top of the caret after the last character
  float caretHeight = 0;
  int lines = 0;     // lines shown
};

void LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, GlyphCache& glyphs,
                const UiAtlas& atlas, TextLayoutResult& out);

// Decodes one code point of UTF-8 at text[i] and moves i past it; bad bytes read as U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace trifront::ui
