#pragma once
// Checks a laid-out screen for what a player sees as broken: a control that is off the
// screen, reaches outside the safe area, or overlaps another control; a label whose text
// runs off the screen, spills out of its control, or runs into another label or a control.
// Controls are the interactable Selectables and the on-screen buttons and sticks that a tap
// at their centre reaches (one covered by a panel on top is not counted); labels hidden
// under an opaque image drawn later are skipped. Lays out and builds the frame's triangles
// first, so text extents are current.

#include <string>
#include <vector>

namespace trifront::ui {

class UiSystem;

class LayoutAudit {
 public:
  // One line per fault, naming the objects' paths; empty when the screen is sound.
  static std::vector<std::string> Run(UiSystem& ui);
};

}  // namespace trifront::ui
