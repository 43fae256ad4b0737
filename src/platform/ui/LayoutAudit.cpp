/*
 * Walks the drawn nodes of a laid-out screen and writes a line for each layout fault it finds. Run
 * first gathers the controls that a tap at their centre reaches and checks them against the
 * screen, the safe area, later pictures and each other. It then gathers the labels that show and
 * checks their size, their contrast and their inked extent against controls and other labels. Both
 * passes rely on the node list being in drawing order, so a later node lies on top, and on node
 * addresses staying put while Run works.
 */
#include "platform/ui/LayoutAudit.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace trifront::ui {

namespace {

// Rounding of glyph and widget edges.
constexpr float kSlack = 1.0f;

std::string Describe(const ScreenRect& r) {
  return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", r.xMin, r.yMin, r.xMax, r.yMax);
}

// The shared area must be more than one pixel wide and high. Spans 0 to 100 and 99.5 to 200 share
// only 0.5, so they merely touch; for rectangles apart the difference is negative.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > kSlack &&
         std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > kSlack;
}

// A Selectable decides alone: if it is not interactable, an on-screen button or stick on the same
// object is not looked for.
bool IsControl(const SceneObject& o) {
  if (const Selectable* s = UiBehaviour::Find<Selectable>(o)) return s->IsInteractable();
  const UiBehaviour* touch = UiBehaviour::Find<OnScreenButton>(o);
  if (!touch) touch = UiBehaviour::Find<OnScreenStick>(o);
  return touch && touch->IsActiveAndEnabled();
}

// Keeps an object from being reported against its own parents or children, which overlap it by
// design of the hierarchy.
bool Related(const SceneObject& a, const SceneObject& b) { return &a == &b || a.IsChildOf(b) || b.IsChildOf(a); }

struct Label {
  const UiNode* node;
  ScreenRect ink;
};

// Decodes an sRGB channel to linear light, as luminance weights apply to light and not to stored
// values: 0.5 becomes about 0.21.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(const Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

// The plate a label is read on: the last opaque, solid image drawn before it that holds it.
const UiNode* Plate(const std::vector<UiNode>& nodes, const UiNode& label, const ScreenRect& ink) {
  // The reverse iterator starts at the node just before the label. The label must be an element of
  // nodes, since its index comes from its address.
  for (auto it = std::make_reverse_iterator(nodes.begin() + (&label - nodes.data())); it != nodes.rend(); ++it) {
    const auto* image = dynamic_cast<const Image*>(it->graphic);
    if (!image || !it->rect.Holds(ink, 0) || image->FinalColor(it->alpha).a < 0.9f) continue;
    const std::string& sprite = image->ActiveSprite().name;
    if (sprite.empty() || sprite == "white" || sprite == "rounded-rect") return &*it;
  }
  return nullptr;
}

// Whether a panel that takes touches lies between two nodes in drawing order over the first
// one's rectangle: the second then sits on a panel above the first, which is out of play.
bool PanelBetween(const UiNode& a, const UiNode& b, const ScreenRect& aRect) {
  // Ordering by address lets callers pass the two nodes either way round. The given rectangle
  // stands in for the lower node only when that is the first argument, so a label is then judged
  // by its ink; otherwise the lower node's own rectangle counts.
  const UiNode* lo = std::min(&a, &b);
  const UiNode* hi = std::max(&a, &b);
  const ScreenRect& lowRect = lo == &a ? aRect : lo->rect;
  for (const UiNode* n = lo + 1; n < hi; ++n) {
    if (n->blocksRaycasts && n->graphic->raycastTarget && dynamic_cast<const Image*>(n->graphic) &&
        n->rect.Holds(lowRect, 0) && !lo->object->IsChildOf(*n->object)) {
      return true;
    }
  }
  return false;
}

}  // namespace

ScreenRect LayoutAudit::Ink(const Text& text, const ScreenRect& rect) {
  const auto& glyphs = text.LastLayout().glyphs;
  if (glyphs.empty() || text.FinalColor(1).a <= 0) return {};
  // Starts inside out, so the first glyph sets all four edges.
  ScreenRect ink{1e9f, 1e9f, -1e9f, -1e9f};
  const Vec2 origin{std::round(rect.xMin), std::round(rect.yMin)};
  for (const PlacedGlyph& g : glyphs) {
    ink.xMin = std::min(ink.xMin, origin.x + g.p0.x);
    ink.yMin = std::min(ink.yMin, origin.y + g.p0.y);
    ink.xMax = std::max(ink.xMax, origin.x + g.p1.x);
    ink.yMax = std::max(ink.yMax, origin.y + g.p1.y);
  }
  return ink;
}

// The order of the colours does not matter, and alpha is ignored. The 0.05 keeps black from
// dividing by zero: white on black gives 1.05 / 0.05 = 21.
float LayoutAudit::Contrast(const Color& a, const Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<std::string> LayoutAudit::Run(UiSystem& ui, float pixelsPerSp) {
  // Must come first, since Ink reads the glyphs of each text's last layout and the nodes are taken
  // from this layout.
  ui.BuildMesh();
  const UiLayout& layout = ui.LastLayout();
  const std::vector<UiNode>& nodes = layout.Nodes();
  const Vec2 size = ui.ScreenSize();
  const ScreenRect screen{0, 0, size.x, size.y}, safe = ui.SafeArea();
  std::vector<std::string> faults;

  std::vector<const UiNode*> controls;
  for (const UiNode& node : nodes) {
    if (!IsControl(*node.object) || node.rect.Empty()) continue;
    const UiNode* top = layout.Raycast(node.rect.Center());
    // The hit may also be a child, such as the caption of a button; anything else on top means the
    // control is out of reach and is left out.
    if (!top || !(top->object == node.object || top->object->IsChildOf(*node.object))) continue;
    controls.push_back(&node);
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    const UiNode& c = *controls[i];
    if (!screen.Holds(c.rect, kSlack)) {
      faults.push_back(fmt::format("{}: control off the screen at {}", c.object->Path(), Describe(c.rect)));
    } else if (!safe.Holds(c.rect, kSlack)) {
      faults.push_back(fmt::format("{}: control outside the safe area {} at {}", c.object->Path(), Describe(safe),
                                   Describe(c.rect)));
    }
    // An opaque picture drawn over part of a control (not one of its own) hides what it covers.
    for (const UiNode* n = &c + 1; n < nodes.data() + nodes.size(); ++n) {
      const auto* image = dynamic_cast<const Image*>(n->graphic);
      if (!image || image->FinalColor(n->alpha).a < 0.9f || Related(*c.object, *n->object) || !Overlap(c.rect, n->rect)) {
        continue;
      }
      if (!n->rect.Holds(c.rect, 0)) {
        faults.push_back(fmt::format("{}: control partly covered by {}", c.object->Path(), n->object->Path()));
        break;
      }
    }
    // Starting after i reports each pair once, under the control drawn first.
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const UiNode& d = *controls[j];
      if (!Related(*c.object, *d.object) && Overlap(c.rect, d.rect)) {
        faults.push_back(fmt::format("{}: control overlaps {}", c.object->Path(), d.object->Path()));
      }
    }
  }

  // Labels that show: not hidden under an opaque image drawn after them.
  std::vector<Label> labels;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const auto* text = dynamic_cast<const Text*>(nodes[i].graphic);
    if (!text) continue;
    const ScreenRect ink = Ink(*text, nodes[i].rect);
    if (ink.Empty()) continue;
    // What of it is on the screen, since only that can be seen or covered.
    const ScreenRect seen{std::max(ink.xMin, 0.0f), std::max(ink.yMin, 0.0f), std::min(ink.xMax, size.x),
                          std::min(ink.yMax, size.y)};
    const bool hidden = std::any_of(nodes.begin() + static_cast<std::ptrdiff_t>(i) + 1, nodes.end(), [&](const UiNode& n) {
      return dynamic_cast<const Image*>(n.graphic) && n.graphic->FinalColor(n.alpha).a >= 0.9f && n.rect.Holds(seen, 0);
    });
    // The full ink is kept, not the part on the screen, so that the check for text running off the
    // screen can still see the rest.
    if (!hidden) labels.push_back({&nodes[i], ink});
  }
  for (size_t i = 0; i < labels.size(); ++i) {
    const Label& l = labels[i];
    const SceneObject& o = *l.node->object;
    if (!screen.Holds(l.ink, kSlack)) {
      faults.push_back(fmt::format("{}: text runs off the screen at {}", o.Path(), Describe(l.ink)));
    }
    const auto& text = *static_cast<const Text*>(l.node->graphic);
    // A font size of 28 at 1.5 pixels per unit and 3 pixels per sp gives 14 sp. With pixelsPerSp 0
    // the divisor is 1 and the result is in pixels.
    const float sp = static_cast<float>(text.fontSize) * l.node->pixelsPerUnit / (pixelsPerSp > 0 ? pixelsPerSp : 1);
    if (pixelsPerSp > 0 && sp < 12 - 0.01f) {
      faults.push_back(fmt::format("{}: text {:.1f} sp high, under 12", o.Path(), sp));
    }
    if (const UiNode* plate = Plate(nodes, *l.node, l.ink)) {
      const bool bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
      // Bold text counts as large sooner: at 20 sp it needs 3:1 if bold and 4.5:1 if not.
      const float needed = sp >= (bold ? 18.66f : 24.0f) ? 3.0f : 4.5f;
      const Color back = plate->graphic->FinalColor(plate->alpha), front = text.FinalColor(l.node->alpha);
      // Translucent text is blended onto the plate before measuring, since Contrast takes opaque
      // colours: white at alpha 0.5 on black is judged as mid grey.
      const Color seen{back.r + (front.r - back.r) * front.a, back.g + (front.g - back.g) * front.a,
                       back.b + (front.b - back.b) * front.a, 1};
      const float ratio = Contrast(seen, back);
      if (ratio < needed) {
        faults.push_back(fmt::format("{}: text contrast {:.1f}:1 on {}, under {:.1f}:1", o.Path(), ratio,
                                     plate->object->Path(), needed));
      }
    }
    for (const UiNode* c : controls) {
      // A label below a control in the hierarchy must stay within it; for other controls the label
      // must keep clear, unless a panel separates the two.
      if (o.IsChildOf(*c->object)) {
        if (!c->rect.Holds(l.ink, kSlack)) {
          faults.push_back(fmt::format("{}: text spills out of its control {}", o.Path(), c->object->Path()));
        }
      } else if (&o != c->object && Overlap(l.ink, c->rect) && !PanelBetween(*l.node, *c, l.ink)) {
        faults.push_back(fmt::format("{}: text runs into the control {}", o.Path(), c->object->Path()));
      }
    }
    for (size_t j = i + 1; j < labels.size(); ++j) {
      if (Overlap(l.ink, labels[j].ink) && !PanelBetween(*l.node, *labels[j].node, l.ink)) {
        faults.push_back(fmt::format("{}: text runs into {}", o.Path(), labels[j].node->object->Path()));
      }
    }
  }
  return faults;
}

}  // namespace trifront::ui
