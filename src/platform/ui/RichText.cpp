/*
 * Parses label markup in one pass from left to right, collecting plain characters in a pending
 * string and cutting it into a run whenever a tag changes the style. ReadTag only recognises a tag
 * and its length; ParseRichText decides whether it applies and keeps the open styles, as counters
 * for bold and italic and as stacks for colours and sizes. Text that yields no usable tag stays in
 * the output.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace trifront::ui {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr NamedColor kNamed[] = {
    {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},  {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"lime", {0, 1, 0, 1}},   {"navy", {0, 0, 0.5f, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},   {"olive", {0.5f, 0.5f, 0, 1}},  {"maroon", {0.5f, 0, 0, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Takes off one pair of quotes only when both ends match; a lone quote stays, and the value then
// fails to parse.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

enum class Kind { Bold, Italic, Color, Size };

struct Tag {
  Kind kind;
  bool closing = false;
  Color color;
  float size = 0;
};

// A tag at the start of `s` (which begins with '<'), and its length; nothing when malformed.
std::optional<std::pair<Tag, size_t>> ReadTag(std::string_view s) {
  const size_t end = s.find('>');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view body = s.substr(1, end - 1);
  Tag tag{};
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  const size_t eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
  const bool hasValue = eq != std::string_view::npos;
  if (name == "b" || name == "i") {
    if (hasValue) return std::nullopt;
    tag.kind = name == "b" ? Kind::Bold : Kind::Italic;
  } else if (name == "color") {
    tag.kind = Kind::Color;
    // An opening tag needs a value and a closing one must have none: closing without a value gives
    // true != true and passes, opening without one gives false != true and is refused.
    if (tag.closing != !hasValue) return std::nullopt;
    if (!tag.closing) {
      auto c = ParseTagColor(value);
      if (!c) return std::nullopt;
      tag.color = *c;
    }
  } else if (name == "size") {
    tag.kind = Kind::Size;
    if (tag.closing != !hasValue) return std::nullopt;
    if (!tag.closing) {
      std::string_view number = value;
      if (number.size() > 2 && number.substr(number.size() - 2) == "px") number.remove_suffix(2);
      float v = 0;
      const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
      // The whole value must be used up, so 12abc is refused, and writing the test as !(v > 0)
      // also turns away NaN.
      if (ec != std::errc() || ptr != number.data() + number.size() || !(v > 0)) return std::nullopt;
      tag.size = v;
    }
  } else {
    return std::nullopt;
  }
  return std::pair{tag, end + 1};
}

}  // namespace

std::optional<Color> ParseTagColor(std::string_view v) {
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return std::nullopt;
    std::array<float, 4> channel{1, 1, 1, 1};
    // Short forms use one digit a channel, long ones two; with three or six digits the loop stops
    // before alpha, which keeps its 1.
    const size_t digits = v.size() <= 4 ? 1 : 2;
    for (size_t i = 0; i * digits < v.size(); ++i) {
      int value = 0;
      for (size_t d = 0; d < digits; ++d) {
        const int h = HexDigit(v[i * digits + d]);
        if (h < 0) return std::nullopt;
        value = value * 16 + h;
      }
      // Times 17 repeats the digit, so f gives 255 and 8 gives 136, the same as 88.
      channel[i] = static_cast<float>(digits == 1 ? value * 17 : value) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
  }
  // Names match exactly, in lower case, while hex digits may be in either case.
  for (const NamedColor& n : kNamed) {
    if (n.name == v) return n.color;
  }
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view s) {
  std::vector<TextRun> runs;
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
  std::string pending;

  auto flush = [&] {
    if (pending.empty()) return;
    TextRun run;
    run.bold = bold > 0;
    run.italic = italic > 0;
    if (!colors.empty()) run.color = colors.back();
    if (!sizes.empty()) run.size = sizes.back();
    if (!runs.empty()) {
      TextRun& last = runs.back();
      // Tags that close and reopen the same style leave no seam: bold a followed at once by bold b
      // becomes one run, ab.
      if (last.bold == run.bold && last.italic == run.italic && last.color == run.color && last.size == run.size) {
        last.text += pending;
        pending.clear();
        return;
      }
    }
    run.text = std::move(pending);
    runs.push_back(std::move(run));
    pending.clear();
  };

  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      if (auto read = ReadTag(s.substr(i))) {
        const auto& [tag, length] = *read;
        bool applies = true;
        if (tag.closing) {
          switch (tag.kind) {
            case Kind::Bold: applies = bold > 0; break;
            case Kind::Italic: applies = italic > 0; break;
            case Kind::Color: applies = !colors.empty(); break;
            case Kind::Size: applies = !sizes.empty(); break;
          }
        }
        if (applies) {
          // What is pending was written under the old style, so it must become a run before the
          // counters or stacks change.
          flush();
          switch (tag.kind) {
            case Kind::Bold: bold += tag.closing ? -1 : 1; break;
            case Kind::Italic: italic += tag.closing ? -1 : 1; break;
            case Kind::Color:
              if (tag.closing) colors.pop_back(); else colors.push_back(tag.color);
              break;
            case Kind::Size:
              if (tag.closing) sizes.pop_back(); else sizes.push_back(tag.size);
              break;
          }
          i += length;
          continue;
        }
      }
    }
    // Only the '<' of a refused tag is taken as text here, so scanning resumes right after it and
    // can still find a valid tag further in.
    pending += s[i];
    ++i;
  }
  // Emits the text after the last tag; empty input or tags alone give no runs.
  flush();
  return runs;
}

}  // namespace trifront::ui
