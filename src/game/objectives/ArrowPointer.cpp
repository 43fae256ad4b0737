#include "game/objectives/ArrowPointer.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace trifront {

TRIFRONT_REGISTER(ArrowPointer, Component) { TRIFRONT_FIELDS(pointer, radius); }

Vec2 ArrowPointer::Direction(const Quat& rotation) {
  // The arrow at rest, turned (0, 180, 180), points up: its own down axis is where it points.
  const Vec3 d = rotation * Vec3(0, -1, 0);
  const Vec2 flat(d.x, d.y);
  const float length = glm::length(flat);
  return length > 1e-4f ? flat / length : Vec2(0, 1);
}

void ArrowPointer::OnLateUpdate() {
  if (ui::RectTransform* marker = pointer.Get()) {
    marker->anchoredPosition = Direction(GetTransform().LocalRotation()) * radius;
  }
}

}  // namespace trifront
