/*
 * Draws a label by turning its string into runs, laying the runs out as glyph quads and adding the
 * quads to the frame's mesh. Runs and layout are kept between frames: Populate asks LayoutStale
 * whether the stored key still matches the fields, the box size, the scale and the atlas
 * generation, and rebuilds only when it does not. Colour and position stay out of the key because
 * they are applied as the quads are added.
 */
#include "platform/ui/Text.h"

#include "platform/engine/Log.h"
#include "platform/ui/GlyphCache.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiMesh.h"

#include <cmath>

TRIFRONT_ENUM(trifront::ui::FontStyle, {"Normal", trifront::ui::FontStyle::Normal},
              {"Bold", trifront::ui::FontStyle::Bold}, {"Italic", trifront::ui::FontStyle::Italic},
              {"BoldAndItalic", trifront::ui::FontStyle::BoldAndItalic})
TRIFRONT_ENUM(trifront::ui::TextAnchor, {"UpperLeft", trifront::ui::TextAnchor::UpperLeft},
              {"UpperCenter", trifront::ui::TextAnchor::UpperCenter}, {"UpperRight", trifront::ui::TextAnchor::UpperRight},
              {"MiddleLeft", trifront::ui::TextAnchor::MiddleLeft}, {"MiddleCenter", trifront::ui::TextAnchor::MiddleCenter},
              {"MiddleRight", trifront::ui::TextAnchor::MiddleRight}, {"LowerLeft", trifront::ui::TextAnchor::LowerLeft},
              {"LowerCenter", trifront::ui::TextAnchor::LowerCenter}, {"LowerRight", trifront::ui::TextAnchor::LowerRight})
TRIFRONT_ENUM(trifront::ui::HorizontalWrapMode, {"Wrap", trifront::ui::HorizontalWrapMode::Wrap},
              {"Overflow", trifront::ui::HorizontalWrapMode::Overflow})
TRIFRONT_ENUM(trifront::ui::VerticalWrapMode, {"Truncate", trifront::ui::VerticalWrapMode::Truncate},
              {"Overflow", trifront::ui::VerticalWrapMode::Overflow})

namespace trifront::ui {

TRIFRONT_REGISTER(Text, Graphic) {
  type.Field("text", &Text::text);
  type.Field("font", &Text::font);
  type.Field("fontSize", &Text::fontSize);
  type.Field("fontStyle", &Text::fontStyle);
  type.Field("lineSpacing", &Text::lineSpacing);
  type.Field("supportRichText", &Text::supportRichText);
  type.Field("alignment", &Text::alignment);
  type.Field("horizontalOverflow", &Text::horizontalOverflow);
  type.Field("verticalOverflow", &Text::verticalOverflow);
}

// A new field that affects the layout needs a place in Key, in this comparison and in the
// assignment in Populate, or changing it leaves the old glyphs on screen.
bool Text::LayoutStale(const ScreenRect& rect, float ppu, uint32_t generation) const {
  return key.text != text || key.font != font.name || key.fontSize != fontSize || key.fontStyle != fontStyle ||
         key.lineSpacing != lineSpacing || key.richText != supportRichText || key.alignment != alignment ||
         key.horizontal != horizontalOverflow || key.vertical != verticalOverflow ||
         key.box != Vec2(rect.Width(), rect.Height()) || key.pixelsPerUnit != ppu || key.atlasGeneration != generation;
}

void Text::Populate(DrawContext& ctx, const ScreenRect& rect, const Color& finalColor, float ppu) {
  if (LayoutStale(rect, ppu, ctx.atlas.Generation())) {
    const std::string& family = font ? font.name : std::string(GlyphCache::DefaultFamily());
    // The layout goes on after the error, and without a base face LayoutText returns no glyphs.
    // The flag is not cleared here, so a later change to another missing font logs nothing more.
    if (!ctx.glyphs.Face(family, FontStyle::Normal) && !reportedFont) {
      Log::Error("text on '{}': no font '{}'", Object().Path(), family);
      reportedFont = true;
    }
    // The key still describes the previous layout at this point, so it must be assigned only after
    // this test. A resize or a new font size reuses the parsed runs.
    if (key.text != text || key.richText != supportRichText) {
      if (supportRichText) {
        runs = ParseRichText(text);
      } else {
        TextRun plain;
        plain.text = text;
        runs.assign(1, std::move(plain));
      }
    }
    TextLayoutSettings s;
    s.family = family;
    s.style = fontStyle;
    s.pixelSize = static_cast<float>(fontSize) * ppu;
    s.pixelsPerUnit = ppu;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.box = {rect.Width(), rect.Height()};
    // The generation from before: if the atlas starts over during the layout, the next
    // frame lays out again.
    const uint32_t generation = ctx.atlas.Generation();
    LayoutText(runs, s, ctx.glyphs, ctx.atlas, layout);
    // Holds font.name rather than the fallback family, since that is what LayoutStale compares.
    key = {text, font.name, fontSize, fontStyle, lineSpacing, supportRichText, alignment, horizontalOverflow,
           verticalOverflow, s.box, ppu, generation};
  }
  // Comes after the layout, so LastLayout is up to date even for a fully transparent label.
  if (finalColor.a <= 0) return;
  // Glyph corners are whole pixels within the layout, so a whole-pixel origin keeps them on the
  // pixel grid.
  const Vec2 origin{std::round(rect.xMin), std::round(rect.yMin)};
  for (const PlacedGlyph& g : layout.glyphs) {
    Color c = finalColor;
    // A colour tag replaces the label's colour but still fades with it: a tag alpha of 0.5 under a
    // final alpha of 0.5 draws at 0.25.
    if (const auto& tag = runs[static_cast<size_t>(g.run)].color) c = {tag->r, tag->g, tag->b, tag->a * finalColor.a};
    ctx.mesh.AddQuad(origin + g.p0, origin + g.p1, g.uv0, g.uv1, c);
  }
}

}  // namespace trifront::ui
