/*
 * Checks that PrintableText::Of turns control bytes and malformed UTF-8 into visible escapes,
 * bounds the length of its result, and is applied to logged messages. The last case goes through
 * Log::Error and reads the result back from a LogCapture.
 */
#include "platform/engine/PrintableText.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

TEST(PrintableText, ControlBytesAndBrokenUtf8AreEscapedAndUtf8Stays) {
  struct Case {
    std::string in, out;
  };
  // The nul case passes its length, 23, because a std::string built from the bare literal would
  // end at the embedded zero byte.
  const Case cases[] = {
      {"plain words", "plain words"},
      {"two\nlines\ttab\r", "two\\nlines\\ttab\\r"},
      {std::string("nul\0bell\a esc\x1b[31m del\x7f", 23), "nul\\x00bell\\x07 esc\\x1b[31m del\\x7f"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf"},
      {"cut \xc3", "cut \\xc3"},
      {"lone \x80 byte", "lone \\x80 byte"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText::Of(c.in), c.out) << c.out;
}

TEST(PrintableText, AHugeTextKeepsItsStartAndEndAndSaysWhatWasCut) {
  const std::string huge = "start" + std::string(100'000'000, 'x') + "end";
  const std::string line = PrintableText::Of(huge);
  // The extra 100 bytes leave room for the note that says how much was cut.
  EXPECT_LT(line.size(), PrintableText::kLineLimit + 100);
  EXPECT_TRUE(line.starts_with("startxxx"));
  EXPECT_TRUE(line.ends_with("xxxend"));
  EXPECT_NE(line.find(" bytes cut ...]"), std::string::npos);
}

TEST(PrintableText, LogLinesAreMadePrintable) {
  LogCapture log;
  Log::Error("unknown type '{}'", std::string("A\nB\x1b") + std::string(1'000'000, 'z'));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Lines()[0].text.starts_with("unknown type 'A\\nB\\x1bzzz"));
  EXPECT_LT(log.Lines()[0].text.size(), PrintableText::kLineLimit + 100);
}

}  // namespace
}  // namespace trifront
