#pragma once
// Maps an object's UI units (y up, origin at its pivot) to screen pixels (y down). Only
// translation and per-axis scale: UI objects are not rotated.

#include "platform/ui/LocalRect.h"
#include "platform/ui/ScreenRect.h"

#include <algorithm>

namespace trifront::ui {

struct UiSpace {
  Vec2 origin{0, 0};  // screen pixels of the local origin
  Vec2 scale{1, 1};   // pixels per unit on each axis

  Vec2 ToScreen(Vec2 local) const { return {origin.x + local.x * scale.x, origin.y - local.y * scale.y}; }
  Vec2 ToLocal(Vec2 screen) const {
    return {scale.x != 0 ? (screen.x - origin.x) / scale.x : 0, scale.y != 0 ? (origin.y - screen.y) / scale.y : 0};
  }
  ScreenRect ToScreen(const LocalRect& r) const {
    const Vec2 a = ToScreen(r.min), b = ToScreen(r.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  // The space of a child whose pivot sits at `pivot` (in this space's units), scaled by its
  // own local scale.
  UiSpace Child(Vec2 pivot, Vec2 localScale) const { return {ToScreen(pivot), scale * localScale}; }
};

}  // namespace trifront::ui
