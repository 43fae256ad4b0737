/*
 * Feeds tagged strings to the rich text parser and compares the complete list of runs, so text,
 * style and the places where it is split must all agree. A second test calls the colour reader
 * directly with accepted and rejected spellings.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace trifront::ui {
namespace {

// Builds an expected run. An empty colour and a size of 0 mean that no tag set them, which differs
// from a tag that chose a default.
TextRun Run(std::string text, bool bold = false, std::optional<Color> color = {}, float size = 0, bool italic = false) {
  TextRun r;
  r.text = std::move(text);
  r.bold = bold;
  r.italic = italic;
  r.color = color;
  r.size = size;
  return r;
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kHex{1, 0x80 / 255.0f, 0, 1};

struct Case {
  const char* source;
  std::vector<TextRun> runs;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.source << '"'; }

class RichTextParsing : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParsing, SplitsTextIntoStyledRuns) {
  const Case& c = GetParam();
  EXPECT_EQ(ParseRichText(c.source), c.runs) << c.source;
}

// A closing tag brings back the enclosing value, so "out" returns to size 10 after the inner 20.
// An unclosed tag lasts to the end of the text. In the short colour form each digit is doubled, so
// the a in #f00a becomes 0xaa, or 170 / 255. A rejected opening tag leaves its closing tag as
// plain text too, all in one run.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParsing,
    ::testing::Values(
        Case{"plain", {Run("plain")}},
        Case{"", {}},
        Case{"a <b>bold</b> word", {Run("a "), Run("bold", true), Run(" word")}},
        Case{"<color=red>5</color>/20", {Run("5", false, kRed), Run("/20")}},
        Case{"<color=#ff8000>x</color>", {Run("x", false, kHex)}},
        Case{"<color=\"#FF8000\">x</color>", {Run("x", false, kHex)}},
        Case{"<color=#f00a>x", {Run("x", false, Color{1, 0, 0, 0xaa / 255.0f})}},
        Case{"<size=40>Big</size> small", {Run("Big", false, {}, 40), Run(" small")}},
        Case{"<b><color=red>A</color>B</b>", {Run("A", true, kRed), Run("B", true)}},
        Case{"<size=10><size=20>in</size>out</size>", {Run("in", false, {}, 20), Run("out", false, {}, 10)}},
        Case{"<i>slant</i>", {Run("slant", false, {}, 0, true)}},
        // Shown as written: unknown, malformed, unmatched.
        Case{"a < b and c > d", {Run("a < b and c > d")}},
        Case{"<u>x</u>", {Run("<u>x</u>")}},
        Case{"<color=nope>x</color>", {Run("<color=nope>x</color>")}},
        Case{"<size=-3>x", {Run("<size=-3>x")}},
        Case{"x</b>", {Run("x</b>")}},
        Case{"<b>open", {Run("open", true)}},
        Case{"<b", {Run("<b")}}));

// Hex colours take 3, 4, 6 or 8 digits, with full opacity when no alpha is given. Hex digits may
// be in either case, but colour names must be lower case.
TEST(RichTextColors, ReadsEveryWrittenForm) {
  EXPECT_EQ(ParseTagColor("#fff"), (Color{1, 1, 1, 1}));
  EXPECT_EQ(ParseTagColor("#00000080"), (Color{0, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(ParseTagColor("black"), (Color{0, 0, 0, 1}));
  EXPECT_FALSE(ParseTagColor("#12345"));
  EXPECT_FALSE(ParseTagColor("#ggg"));
  EXPECT_FALSE(ParseTagColor("Red"));
}

}  // namespace
}  // namespace trifront::ui
