#pragma once
// An axis-aligned rectangle in screen pixels, top-left origin, y down.

#include "platform/engine/Math.h"

namespace trifront::ui {

struct ScreenRect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  float Width() const { return xMax - xMin; }
  float Height() const { return yMax - yMin; }
  Vec2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  // Edges on the low side are inside and on the high side outside, so two rectangles that
  // share an edge never both hold a point of it.
  bool Contains(Vec2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }
  bool Empty() const { return xMax <= xMin || yMax <= yMin; }
  // Holds all of other, allowing `slack` pixels of rounding.
  bool Holds(const ScreenRect& other, float slack = 0.5f) const {
    return other.xMin >= xMin - slack && other.yMin >= yMin - slack && other.xMax <= xMax + slack &&
           other.yMax <= yMax + slack;
  }
};

// Distances in from a rectangle's edges, in pixels.
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;

  bool operator==(const ScreenInsets&) const = default;
};

}  // namespace trifront::ui
