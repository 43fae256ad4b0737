/*
 * Turns styled text runs into positioned, textured glyph quads in three passes. The first decodes
 * UTF-8 into one item per code point with its face, size and advance; the second cuts the items
 * into lines at line breaks and at the box width; the third drops lines that do not fit, aligns
 * the rest and emits the quads. Items and lines refer to each other by index, and the lists are
 * shared by successive calls on a thread, so nothing in them outlives a call.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace trifront::ui {

// Needs i < s.size(), and moves i by at least one byte whatever it reads, so a loop over the text
// ends. The bytes E2 82 AC start with cp = 0x2, become 0x82 and then 0x20AC.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
  // the ASCII test.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    // A continuation byte with no lead, or a byte from 0xF8 up, is skipped alone.
    ++i;
    return 0xFFFD;
  }
  // The last byte needed is at i + extra. A sequence cut off by the end of the string uses up what
  // is left as a single U+FFFD.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    i = s.size();
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Stops on the offending byte so that it is decoded afresh: E2 41 42 reads as U+FFFD, 'A',
      // 'B'.
      i += static_cast<size_t>(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

namespace {

// One code point of the text. Line breaks are kept as items with no advance, while carriage
// returns are dropped.
struct Item {
  uint32_t codepoint;
  const Font* face;
  int pixelSize;
  int run;
  float advance;  // to the next item's pen, including the kerning of the pair they make
};

// A half-open range of items. The '\n' that ends a line belongs to no line.
struct Line {
  size_t begin, end;  // items
  float width;        // without trailing spaces
  float ascent, descent, height;
};

// The places where a line may wrap; a no-break space is not among them.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

}  // namespace

void LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& s, GlyphCache& glyphs, const UiAtlas& atlas,
                TextLayoutResult& out) {
  out.glyphs.clear();
  out.lines = 0;
  const Font* baseFace = glyphs.Face(s.family, s.style);
  const int basePx = std::clamp(static_cast<int>(std::lround(s.pixelSize)), GlyphCache::kMinPixelSize, GlyphCache::kMaxPixelSize);
  out.caret = {0, 0};
  out.caretHeight = baseFace ? baseFace->Ascent(static_cast<float>(basePx)) + baseFace->Descent(static_cast<float>(basePx)) : 0;
  if (!baseFace) return;

  // Code points with their faces and advances. The UI lays out on one thread; the scratch
  // lists keep their capacity, so a label whose number changes each step allocates nothing.
  static thread_local std::vector<Item> items;
  items.clear();
  for (size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    FontStyle style = s.style;
    if (run.bold) style = WithBold(style);
    if (run.italic) style = WithItalic(style);
    const Font* face = glyphs.Face(s.family, style);
    // A family without this bold or italic variant falls back to the label's own face.
    if (!face) face = baseFace;
    // Size tags still need scaling, unlike s.pixelSize, which is in pixels already: a tag of 20 at
    // 1.5 pixels per unit gives 30.
    const int px = run.size > 0 ? std::clamp(static_cast<int>(std::lround(run.size * s.pixelsPerUnit)),
                                             GlyphCache::kMinPixelSize, GlyphCache::kMaxPixelSize)
                                : basePx;
    for (size_t i = 0; i < run.text.size();) {
      const uint32_t cp = NextCodePoint(run.text, i);
      if (cp == '\r') continue;
      float advance = 0;
      if (cp != '\n') {
        const GlyphCache::Glyph& g = glyphs.Get(*face, cp, px);
        advance = g.advance;
        // A pair's kerning moves the second letter, so it belongs to the first one's advance.
        if (!items.empty() && items.back().face == face && items.back().pixelSize == px && items.back().codepoint != '\n') {
          // Only neighbours of the same face and size are kerned, as the kerning table belongs to
          // one font.
          const GlyphCache::Glyph& prev = glyphs.Get(*face, items.back().codepoint, px);
          items.back().advance += face->Kerning(prev.index, g.index, static_cast<float>(px));
        }
      }
      items.push_back({cp, face, px, static_cast<int>(r), advance});
    }
  }

  // Lines.
  static thread_local std::vector<Line> lines;
  lines.clear();
  auto finish = [&](size_t begin, size_t end) {
    Line line{begin, end, 0, 0, 0, 0};
    // Trailing spaces do not count towards the width, so they cannot shift centred or
    // right-aligned text, but they stay in the line and the caret still moves past them.
    size_t visibleEnd = end;
    while (visibleEnd > begin && IsSpace(items[visibleEnd - 1].codepoint)) --visibleEnd;
    for (size_t k = begin; k < end; ++k) {
      if (k < visibleEnd) line.width += items[k].advance;
      const float px = static_cast<float>(items[k].pixelSize);
      line.ascent = std::max(line.ascent, items[k].face->Ascent(px));
      line.descent = std::max(line.descent, items[k].face->Descent(px));
      line.height = std::max(line.height, items[k].face->LineHeight(px));
    }
    // An empty line has no items to measure, so it takes the height of the label's base font.
    if (line.height == 0) {
      const float px = static_cast<float>(basePx);
      line.ascent = baseFace->Ascent(px);
      line.descent = baseFace->Descent(px);
      line.height = baseFace->LineHeight(px);
    }
    lines.push_back(line);
  };
  // breakAfter is the index of the last space on the current line, or SIZE_MAX while there is
  // none.
  size_t lineStart = 0, breakAfter = SIZE_MAX;
  float width = 0;
  for (size_t k = 0; k < items.size(); ++k) {
    const Item& it = items[k];
    if (it.codepoint == '\n') {
      finish(lineStart, k);
      lineStart = k + 1;
      breakAfter = SIZE_MAX;
      width = 0;
      continue;
    }
    // Spaces may hang over the edge, and k > lineStart leaves at least one item on a line even in
    // a box of no width. With advances of 10 and a box of 40, "ab cd" overflows at 'd': the cut
    // falls after the space, and 'c' is carried over with width 10.
    if (s.wrap && !IsSpace(it.codepoint) && k > lineStart && width + it.advance > s.box.x + 0.01f) {
      const size_t cut = breakAfter != SIZE_MAX ? breakAfter + 1 : k;
      finish(lineStart, cut);
      lineStart = cut;
      breakAfter = SIZE_MAX;
      width = 0;
      for (size_t j = lineStart; j < k; ++j) width += items[j].advance;
    }
    if (IsSpace(it.codepoint)) breakAfter = k;
    width += it.advance;
  }
  // Runs even with nothing left, so empty text has one line and text ending in a line break has an
  // empty last line for the caret.
  finish(lineStart, items.size());
  // A line that starts after a wrap drops the spaces it would start with.
  for (size_t l = 1; l < lines.size(); ++l) {
    if (lines[l].begin > 0 && items[lines[l].begin - 1].codepoint != '\n') {
      while (lines[l].begin < lines[l].end && IsSpace(items[lines[l].begin].codepoint)) ++lines[l].begin;
    }
  }

  // Which lines fit, and where the block starts.
  const int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  size_t shown = lines.size();
  float total = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    const float next = total + lines[l].height * s.lineSpacing;
    // Half a pixel of slack absorbs rounding.
    if (s.truncate && l > 0 && next > s.box.y + 0.5f) {
      shown = l;
      break;
    }
    // The first line is measured without line spacing, so wide spacing alone does not hide a label
    // whose text fits.
    if (s.truncate && l == 0 && lines[0].height > s.box.y + 0.5f) {
      shown = 0;
      break;
    }
    total = next;
  }
  float top = 0;
  // Row and column come from the order of TextAnchor: MiddleRight is 5, so row 1 and column 2. A
  // block taller than the box gets a negative top: 60 in 40 starts at -10 when centred.
  if (row == 1) top = (s.box.y - total) * 0.5f;
  if (row == 2) top = s.box.y - total;

  // Read once for all quads. If the atlas changes size in the loop, these coordinates go stale,
  // and Text lays out again on the next frame.
  const float atlasSize = static_cast<float>(atlas.Size());
  float y = top;
  for (size_t l = 0; l < shown; ++l) {
    const Line& line = lines[l];
    const float lineHeight = line.height * s.lineSpacing;
    // Extra line spacing goes below the text, like a taller line.
    const float baseline = std::round(y + line.ascent + (line.height - line.ascent - line.descent) * 0.5f);
    float x = 0;
    if (column == 1) x = (s.box.x - line.width) * 0.5f;
    if (column == 2) x = s.box.x - line.width;
    x = std::round(x);
    for (size_t k = line.begin; k < line.end; ++k) {
      const Item& it = items[k];
      // The pen to the nearest quarter pixel: the whole pixel, and the glyph drawn for the rest.
      const float steps = static_cast<float>(GlyphCache::kSubpixelSteps);
      // x itself stays unrounded, so errors do not add up along the line. In quarters, 10.3
      // becomes 10.25, which is pixel 10 and phase 1; floor keeps the phase positive left of zero
      // too, as -0.25 is pixel -1 and phase 3.
      const float pen = std::round(x * steps) / steps;
      const float whole = std::floor(pen);
      const int phase = static_cast<int>((pen - whole) * steps);
      const GlyphCache::Glyph& g = glyphs.Get(*it.face, it.codepoint, it.pixelSize, phase);
      // A glyph without a picture adds no quad but still advances the pen.
      if (g.region.w > 0) {
        const Vec2 p0{whole + static_cast<float>(g.box.x0), baseline + static_cast<float>(g.box.y0)};
        const Vec2 size{static_cast<float>(g.region.w), static_cast<float>(g.region.h)};
        const Vec2 uv0 = Vec2(static_cast<float>(g.region.x), static_cast<float>(g.region.y)) / atlasSize;
        out.glyphs.push_back({p0, p0 + size, uv0, uv0 + size / atlasSize, it.run});
      }
      x += it.advance;
    }
    // Overwritten by each line, so the caret ends up after the last line shown.
    out.caret = {x, baseline - line.ascent};
    out.caretHeight = line.ascent + line.descent;
    y += lineHeight;
    ++out.lines;
  }
  if (shown == 0) out.caret = {0, top};
}

}  // namespace trifront::ui
