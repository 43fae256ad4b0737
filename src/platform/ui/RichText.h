#pragma once
// Rich-text tags of labels: <b>…</b>, <i>…</i>, <color=#rrggbb>…</color> (also #rrggbbaa,
// #rgb, #rgba and the names red, green, blue, white, black, yellow, cyan, magenta, grey, gray,
// orange, purple, brown, lime, navy, teal, olive, maroon, silver), <size=N>…</size> (N in the
// label's font units). Tags nest; a closing tag ends the innermost open tag of its kind. A tag
// that is malformed, unknown or closes nothing is shown as written; an unclosed tag lasts to
// the end of the text.

#include "platform/engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trifront::ui {

struct TextRun {
  std::string text;  // UTF-8, tags removed
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;  // from a colour tag; else the label's colour
  float size = 0;              // from a size tag; 0: the label's font size
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text into runs of equal style; neighbouring runs differ in style.
std::vector<TextRun> ParseRichText(std::string_view source);

// A colour as a tag writes it: #rgb, #rgba, #rrggbb, #rrggbbaa or a name.
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace trifront::ui
