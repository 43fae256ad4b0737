/*
 * Lays out text with a real font and checks line counts, glyph positions, letter spacing and the
 * caret. Glyphs are drawn into an atlas through a cache, and the layout refers to them by texture
 * coordinates, so one test can read the pixels back and measure where the ink landed. Other tests
 * fill the atlas until it starts over, and decode UTF-8 with broken bytes.
 */
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace trifront::ui {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutResult Lay(const std::string& text, Vec2 box, TextAnchor alignment = TextAnchor::UpperLeft,
                       bool wrap = true, bool truncate = false) {
    TextLayoutSettings s;
    s.family = GlyphCache::DefaultFamily();
    s.pixelSize = 20;
    s.alignment = alignment;
    s.wrap = wrap;
    s.truncate = truncate;
    s.box = box;
    TextLayoutResult out;
    LayoutText(ParseRichText(text), s, glyphs, atlas, out);
    return out;
  }
  // Declared before the cache, which is constructed from it and so must also be destroyed before
  // it.
  UiAtlas atlas{256};
  GlyphCache glyphs{atlas};
};

TEST_F(TextLayoutTest, TheDejaVuFontIsInstalled) {
  ASSERT_NE(glyphs.Face(GlyphCache::DefaultFamily(), FontStyle::Normal), nullptr);
  ASSERT_NE(glyphs.Face(GlyphCache::DefaultFamily(), FontStyle::BoldAndItalic), nullptr);
  EXPECT_EQ(glyphs.Face("Comic", FontStyle::Normal), nullptr);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
  EXPECT_EQ(Lay("one two three", {1000, 100}).lines, 1);
  const auto wrapped = Lay("one two three", {60, 100});
  EXPECT_EQ(wrapped.lines, 3);
  EXPECT_EQ(wrapped.glyphs.size(), 11u) << "spaces draw nothing";
  // The word has no space to wrap at, so it has to be split between letters.
  EXPECT_GT(Lay("Supercalifragilistic", {60, 100}).lines, 2);
  EXPECT_EQ(Lay("one two three", {60, 100}, TextAnchor::UpperLeft, false).lines, 1);
  // The empty line between the two breaks counts as a line.
  EXPECT_EQ(Lay("a\nb\n\nc", {1000, 100}).lines, 4);
}

TEST_F(TextLayoutTest, AlignsLinesAndBlocksInTheBox) {
  const auto left = Lay("Hi", {200, 100}, TextAnchor::UpperLeft);
  const auto right = Lay("Hi", {200, 100}, TextAnchor::LowerRight);
  const auto centre = Lay("Hi", {200, 100}, TextAnchor::MiddleCenter);
  ASSERT_EQ(left.glyphs.size(), 2u);
  EXPECT_LT(left.glyphs[0].p0.x, 3);
  EXPECT_GT(right.glyphs[1].p1.x, 195);
  EXPECT_LE(right.glyphs[1].p1.x, 201);
  // The text is 20 pixels high in a box of 100, so a top beyond 60 puts it at the lower edge.
  EXPECT_GT(right.glyphs[0].p0.y, 60);
  const float mid = (centre.glyphs[0].p0.x + centre.glyphs[1].p1.x) * 0.5f;
  EXPECT_NEAR(mid, 100, 3);
}

// Where each laid-out glyph's ink lies across the line: the coverage-weighted mean column,
// from the glyph's pixels in the atlas.
std::vector<float> InkCentres(const TextLayoutResult& r, const UiAtlas& atlas) {
  std::vector<float> centres;
  const float size = static_cast<float>(atlas.Size());
  for (const PlacedGlyph& g : r.glyphs) {
    const int w = static_cast<int>(std::lround(g.p1.x - g.p0.x)), h = static_cast<int>(std::lround(g.p1.y - g.p0.y));
    // Texture coordinates are fractions of the atlas size, so they lead back to the right texels
    // only while the atlas has not grown or started over since the layout.
    const int u = static_cast<int>(std::lround(g.uv0.x * size)), v = static_cast<int>(std::lround(g.uv0.y * size));
    double sum = 0, weighted = 0;
    for (int i = 0; i < w; ++i) {
      for (int j = 0; j < h; ++j) {
        const int a = atlas.Pixels()[(static_cast<size_t>(v + j) * atlas.Size() + static_cast<size_t>(u + i)) * 4 + 3];
        sum += a;
        // Columns are weighted at their middles: coverage 100 in column 2 and 300 in column 3
        // gives (250 + 1050) / 400 = 3.25.
        weighted += a * (i + 0.5);
      }
    }
    // A glyph without ink falls back to its left edge, avoiding a division by zero.
    centres.push_back(g.p0.x + static_cast<float>(sum > 0 ? weighted / sum : 0));
  }
  return centres;
}

// Letters keep the spacing the font gives them at every size, kerning included ("rr" is a
// kerned pair): a pair's kerning moves its second letter, and a pen moved to whole pixels
// would shift each letter by up to half a pixel, which at small sizes closes the gap between
// letters such as "r" and "i" or opens one inside a word.
TEST_F(TextLayoutTest, LettersKeepTheFontsSpacingAndKerningAtEverySize) {
  for (const char letter : {'i', 'r', 'a', 'n'}) {
    for (int px = 11; px <= 28; ++px) {
      UiAtlas roomy{1024};  // no restart part-way, which would move what was drawn before
      GlyphCache cache{roomy};
      const Font& face = *cache.Face(GlyphCache::DefaultFamily(), FontStyle::Normal);
      TextLayoutSettings s;
      s.family = GlyphCache::DefaultFamily();
      s.pixelSize = static_cast<float>(px);
      s.box = {2000, 100};
      s.wrap = false;
      TextLayoutResult out;
      LayoutText(ParseRichText(std::string(9, letter)), s, cache, roomy, out);
      const std::vector<float> centres = InkCentres(out, roomy);
      ASSERT_EQ(centres.size(), 9u);
      const int glyph = face.GlyphIndex(static_cast<uint32_t>(letter));
      // The same letter is repeated, so the pair to look up for kerning is the letter with itself.
      const float advance =
          face.Advance(glyph, static_cast<float>(px)) + face.Kerning(glyph, glyph, static_cast<float>(px));
      // Identical letters have their ink at the same offset from the pen, so the offset cancels
      // and the distance between centres is the pen's advance. The tolerance of 0.3 is below the
      // half pixel that rounding the pen could add.
      for (size_t k = 1; k < centres.size(); ++k) {
        EXPECT_NEAR(centres[k] - centres[k - 1], advance, 0.3f) << letter << " at " << px << " px, glyph " << k;
      }
    }
  }
}

TEST_F(TextLayoutTest, TruncatingDropsLinesThatDoNotFit) {
  // Two lines fit in a height of 50 and the third does not. Without truncation, as in the next
  // check, it is kept and runs over.
  EXPECT_EQ(Lay("a\nb\nc", {100, 50}, TextAnchor::UpperLeft, true, true).lines, 2);
  EXPECT_EQ(Lay("a\nb\nc", {100, 50}).lines, 3);
}

TEST_F(TextLayoutTest, SizeTagsMakeBiggerGlyphsAndTheCaretEndsTheText) {
  const auto small = Lay("M", {200, 200});
  const auto big = Lay("<size=40>M</size>", {200, 200});
  // The tag's 40 replaces the base size of 20, hence a ratio of 2, with some room for rounding to
  // whole pixels.
  EXPECT_NEAR((big.glyphs[0].p1.y - big.glyphs[0].p0.y) / (small.glyphs[0].p1.y - small.glyphs[0].p0.y), 2, 0.2);
  EXPECT_NEAR(small.caret.x, small.glyphs[0].p1.x, 3);
  EXPECT_NEAR(glm::length(Lay("", {200, 200}).caret), 0, 1);
}

TEST_F(TextLayoutTest, AFullAtlasStartsOverInsteadOfFailing) {
  const uint32_t before = atlas.Generation();
  // Sizes 60, 80, 100 and 120 need separate drawings of 26 letters, more than the 256 atlas can
  // hold. A layout during which it starts over must still return its full set of glyphs.
  for (int size = 60; size < 140; size += 20) {
    TextLayoutSettings s;
    s.family = GlyphCache::DefaultFamily();
    s.pixelSize = static_cast<float>(size);
    s.box = {5000, 5000};
    TextLayoutResult out;
    LayoutText(ParseRichText("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), s, glyphs, atlas, out);
    EXPECT_EQ(out.glyphs.size(), 26u);
  }
  EXPECT_GT(atlas.Generation(), before);
  EXPECT_GT(atlas.Size(), 256);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
  const std::string s = "a\xc3\xa9\xe2\x82\xac\xff\xc3";
  // NextCodePoint moves this index itself and must advance on bad bytes too, or the loop would
  // never end. The stray \xff and the \xc3 cut off by the end of the string each become one
  // 0xFFFD.
  size_t i = 0;
  std::vector<uint32_t> cps;
  while (i < s.size()) cps.push_back(NextCodePoint(s, i));
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0xFFFD, 0xFFFD}));
}

}  // namespace
}  // namespace trifront::ui
