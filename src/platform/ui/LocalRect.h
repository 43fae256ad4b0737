#pragma once
// A rectangle in an object's own UI units (canvas units before scaling), y up, relative to
// the object's pivot (RectTransform::GetRect).

#include "platform/engine/Math.h"

namespace trifront::ui {

struct LocalRect {
  Vec2 min{0, 0};
  Vec2 size{0, 0};

  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
};

}  // namespace trifront::ui
