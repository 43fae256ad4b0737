#pragma once
// The screen shapes players have, and the layout audit of whatever a test has on the screen,
// each fault reported once with where the test was when it first showed.

#include "platform/ui/LayoutAudit.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace trifront::testing {

struct Shape {
  const char* name;
  Vec2 screen;
  ui::ScreenInsets safe;
  float pixelsPerSp = 0;  // a phone's: labels are at least 12 sp there
};

inline void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// A phone's cutout sits on the left or the right in landscape and at the top in portrait. The
// 20:9 phone is a dense one, 3 pixels per sp.
inline const std::vector<Shape>& PlayerShapes() {
  static const std::vector<Shape> shapes = {
      Shape{"16x9", {1920, 1080}, {}},
      Shape{"4x3", {1600, 1200}, {}},
      Shape{"20x9_phone", {2400, 1080}, {110, 0, 110, 40}, 3},
      Shape{"21x9", {2560, 1080}, {}},
      Shape{"small_window", {1024, 768}, {}},
      Shape{"portrait_phone", {1080, 2400}, {0, 110, 0, 60}},
  };
  return shapes;
}

// Label sizes of the objects below `sizesLeftOut` (path prefixes) are not judged.
inline void AuditScreen(ui::UiSystem& ui, const Shape& shape, const std::string& where, std::vector<std::string>& seen,
                        std::string& report, const std::vector<std::string>& sizesLeftOut = {}) {
  for (const std::string& f : ui::LayoutAudit::Run(ui, shape.pixelsPerSp)) {
    const bool leftOut = f.find(" sp high, under ") != std::string::npos &&
                         std::any_of(sizesLeftOut.begin(), sizesLeftOut.end(),
                                     [&](const std::string& prefix) { return f.rfind(prefix, 0) == 0; });
    if (leftOut || std::find(seen.begin(), seen.end(), f) != seen.end()) continue;
    seen.push_back(f);
    report += "\n  " + f + "  (" + where + ")";
  }
}

}  // namespace trifront::testing
