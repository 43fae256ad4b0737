/*
 * Converts between a label's text and an integer without throwing, using the standard character
 * conversions.
 */
#include "game/flow/NumberLabel.h"

#include "platform/ui/Text.h"

#include <array>
#include <charconv>
#include <cstring>

namespace trifront {

std::optional<int> ReadWholeNumber(const Handle<ui::Text>& label) {
  const ui::Text* t = label.Get();
  if (!t) return std::nullopt;
  const std::string& text = t->text;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first unusable character, so "12a" yields 12 with end short of the text
  // and is refused; empty text and overflow are caught by ec.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void ShowNumber(const Handle<ui::Text>& label, int value, std::string_view prefix, std::string_view suffix) {
  ui::Text* t = label.Get();
  if (!t) return;
  // A 32-bit int needs at most 11 characters, as in "-2147483648", so the conversion fits.
  std::array<char, 16> digits{};
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  std::string& text = t->text;
  text.assign(prefix);
  text.append(digits.data(), end);
  text.append(suffix);
}

}  // namespace trifront
