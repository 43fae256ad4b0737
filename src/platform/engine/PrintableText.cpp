/*
 * Turns arbitrary bytes into text that stays on one line. Input within the limit goes through
 * Escape whole; longer input goes through as a head and a tail, escaped separately. Escape relies
 * on SequenceLength to tell which non-ASCII bytes can be copied unchanged.
 */
#include "platform/engine/PrintableText.h"

#include <fmt/format.h>

namespace trifront {

namespace {

// Bytes in the UTF-8 sequence starting at text[i], or 0 when none starts there.
size_t SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  unsigned minimum = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, minimum = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, minimum = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  // Keeps the lead byte's payload bits: for length 2 the mask is 0x1f, for 3 it is 0x0f.
  unsigned code = lead & (0x7f >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3f);
  }
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  // The minimum rejects overlong forms: e0 80 80 decodes to 0, below 0x800.
  return code < minimum || code > 0x10ffff || surrogate ? 0 : length;
}

void Escape(std::string_view text, std::string& out) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += char(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n", ++i;
    } else if (c == '\t') {
      out += "\\t", ++i;
    } else if (c == '\r') {
      out += "\\r", ++i;
    } else if (size_t n = c >= 0x80 ? SequenceLength(text, i) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += fmt::format("\\x{:02x}", c);
      // Skips only the bad byte, so a valid character right after it is still copied.
      ++i;
    }
  }
}

}  // namespace

std::string PrintableText::Of(std::string_view text, size_t limit) {
  std::string out;
  if (text.size() <= limit) {
    out.reserve(text.size());
    Escape(text, out);
    return out;
  }
  // With a limit of 2000, a 2600-byte text keeps 1500 and 500 bytes and reports 600 cut. A
  // character split by a cut comes out as escapes.
  const size_t tail = limit / 4;
  const size_t head = limit - tail;
  Escape(text.substr(0, head), out);
  out += fmt::format("[... {} bytes cut ...]", text.size() - head - tail);
  Escape(text.substr(text.size() - tail), out);
  return out;
}

}  // namespace trifront
