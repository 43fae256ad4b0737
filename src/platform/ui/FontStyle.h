/*
 * Adds one trait to a style while keeping the other, so bold and italic combine in either order
 * and repeats change nothing.
 */
#pragma once

namespace trifront::ui {

// GlyphCache indexes its file and face arrays with these values, so the order matters.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

inline FontStyle WithBold(FontStyle s) { return s == FontStyle::Italic ? FontStyle::BoldAndItalic : (s == FontStyle::Normal ? FontStyle::Bold : s); }
inline FontStyle WithItalic(FontStyle s) { return s == FontStyle::Bold ? FontStyle::BoldAndItalic : (s == FontStyle::Normal ? FontStyle::Italic : s); }

}  // namespace trifront::ui
