#pragma once
// Checks a laid-out screen for what a player sees as broken: a control that is off the
// screen, reaches outside the safe area, overlaps another control, or lies partly under an
// opaque picture drawn over it (not one of its own); a label whose text
// runs off the screen, spills out of its control, or runs into another label or a control;
// a label that reads too faintly on the plate behind it: under 4.5:1 contrast, or 3:1 for
// large text (24 sp, or 18.7 sp bold); on a phone, a label under 12 sp.
// Controls are the interactable Selectables and the on-screen buttons and sticks that a tap
// at their centre reaches (one covered by a panel on top is not counted); labels hidden
// under an opaque image drawn later are skipped. Lays out and builds the frame's triangles
// first, so text extents are current.

#include "platform/engine/Math.h"
#include "platform/ui/ScreenRect.h"

#include <string>
#include <vector>

namespace trifront::ui {

class Text;
class UiSystem;

class LayoutAudit {
 public:
  // One line per fault, naming the objects' paths; empty when the screen is sound.
  // pixelsPerSp: a phone's screen pixels per scale-independent pixel, which sizes are judged
  // by; 0 for a desktop screen, where a pixel counts as one and sizes are not checked.
  static std::vector<std::string> Run(UiSystem& ui, float pixelsPerSp = 0);

  // The inked part of a label laid out in rect, in screen pixels; empty when it draws nothing.
  static ScreenRect Ink(const Text& text, const ScreenRect& rect);

  // The contrast ratio of two opaque colours, from 1 to 21.
  static float Contrast(const Color& a, const Color& b);
};

}  // namespace trifront::ui
