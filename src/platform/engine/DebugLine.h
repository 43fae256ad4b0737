#pragma once
// A coloured world-space segment of a debug view: layers that outline what they hold (colliders,
// navigation meshes) fill these, and the renderer draws them.

#include "platform/engine/Math.h"

namespace trifront {

struct DebugLine {
  Vec3 from{0, 0, 0};  // world space, metres
  Vec3 to{0, 0, 0};
  Color color;
};
// Packed as the renderer's line attributes read it.
static_assert(sizeof(DebugLine) == 10 * sizeof(float));

}  // namespace trifront
