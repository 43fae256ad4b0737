#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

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
  EXPECT_GT(Lay("Supercalifragilistic", {60, 100}).lines, 2);
  EXPECT_EQ(Lay("one two three", {60, 100}, TextAnchor::UpperLeft, false).lines, 1);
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
  EXPECT_GT(right.glyphs[0].p0.y, 60);
  const float mid = (centre.glyphs[0].p0.x + centre.glyphs[1].p1.x) * 0.5f;
  EXPECT_NEAR(mid, 100, 3);
}

TEST_F(TextLayoutTest, TruncatingDropsLinesThatDoNotFit) {
  EXPECT_EQ(Lay("a\nb\nc", {100, 50}, TextAnchor::UpperLeft, true, true).lines, 2);
  EXPECT_EQ(Lay("a\nb\nc", {100, 50}).lines, 3);
}

TEST_F(TextLayoutTest, SizeTagsMakeBiggerGlyphsAndTheCaretEndsTheText) {
  const auto small = Lay("M", {200, 200});
  const auto big = Lay("<size=40>M</size>", {200, 200});
  EXPECT_NEAR((big.glyphs[0].p1.y - big.glyphs[0].p0.y) / (small.glyphs[0].p1.y - small.glyphs[0].p0.y), 2, 0.2);
  EXPECT_NEAR(small.caret.x, small.glyphs[0].p1.x, 3);
  EXPECT_NEAR(glm::length(Lay("", {200, 200}).caret), 0, 1);
}

TEST_F(TextLayoutTest, AFullAtlasStartsOverInsteadOfFailing) {
  const uint32_t before = atlas.Generation();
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
  size_t i = 0;
  std::vector<uint32_t> cps;
  while (i < s.size()) cps.push_back(NextCodePoint(s, i));
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0xFFFD, 0xFFFD}));
}

}  // namespace
}  // namespace trifront::ui
