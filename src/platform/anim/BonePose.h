#pragma once
// The local transform an animation gives one bone (a named object under the animated root).

#include "platform/engine/Math.h"

#include <vector>

namespace trifront::anim {

struct BonePose {
  Vec3 position{0, 0, 0};    // local, metres
  Quat rotation{1, 0, 0, 0};  // local
};

// A whole tree's pose, by the bone indices of its Rig.
using Pose = std::vector<BonePose>;

// weight 0 gives a, 1 gives b.
inline BonePose Mix(const BonePose& a, const BonePose& b, float weight) {
  return {glm::mix(a.position, b.position, weight), glm::slerp(a.rotation, b.rotation, weight)};
}

}  // namespace trifront::anim
