#pragma once
// Soldiers walk and take cover on the ground plane, so distances and headings between them
// leave out height.

#include "platform/engine/Math.h"

namespace trifront::ai {

inline Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace trifront::ai
