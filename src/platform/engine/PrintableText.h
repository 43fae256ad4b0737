#pragma once
// Text from outside the game (content, profiles, the command line) made safe to print on one
// line of a log or terminal: control bytes and bytes that are not UTF-8 are written as
// escapes ("\n", "\x1b"), and a text longer than the limit keeps its start and end with the
// length of what was cut between them.

#include <cstddef>
#include <string>
#include <string_view>

namespace trifront {

struct PrintableText {
  static constexpr size_t kLineLimit = 2000;  // bytes of input kept on one line

  static std::string Of(std::string_view text, size_t limit = kLineLimit);
};

}  // namespace trifront
