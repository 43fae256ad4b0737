#pragma once
// A label: text in a DejaVu font, fontSize in canvas units, with alignment, wrapping and
// line spacing, and rich-text tags (RichText.h) unless supportRichText is off. The glyph
// layout is kept until something it depends on changes, so an unchanged label costs one
// comparison a frame.
//
// By default, text that does not fit vertically overflows the rectangle
// (verticalOverflow Overflow) instead of vanishing; set Truncate to drop lines that do not fit.

#include "platform/engine/Registry.h"
#include "platform/ui/FontStyle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

#include <string>
#include <vector>

namespace trifront::ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
  TRIFRONT_COMPONENT(Text)
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

  std::string text;
  FontRef font{"DejaVuSans"};
  int fontSize = 14;  // canvas units [1, 400 pixels once scaled]
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool supportRichText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

  void Populate(DrawContext& context, const ScreenRect& rect, const Color& finalColor, float pixelsPerUnit) override;

  // The last layout, for carets and tests (pixels from the rectangle's top-left).
  const TextLayoutResult& LastLayout() const { return layout; }

 private:
  bool LayoutStale(const ScreenRect& rect, float pixelsPerUnit, uint32_t atlasGeneration) const;

  // The inputs of the kept layout.
  struct Key {
    std::string text;
    std::string font;
    int fontSize = 0;
    FontStyle fontStyle{};
    float lineSpacing = 0;
    bool richText = false;
    TextAnchor alignment{};
    HorizontalWrapMode horizontal{};
    VerticalWrapMode vertical{};
    Vec2 box{-1, -1};
    float pixelsPerUnit = 0;
    uint32_t atlasGeneration = 0;
  } key;
  std::vector<TextRun> runs;
  TextLayoutResult layout;
  bool reportedFont = false;
};

}  // namespace trifront::ui
