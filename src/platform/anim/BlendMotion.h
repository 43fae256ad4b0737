#pragma once
// A blend of motions by a float parameter: each child sits at a threshold of the parameter;
// between two thresholds the two children are mixed by where the value lies, beyond the ends
// the end child plays alone (idle at speed 0, walk at 1.5, run at 4 metres a second). The
// children play in step: each at the same fraction of its own length, the blend's length
// being the first child's.

#include "platform/anim/BonePose.h"
#include "platform/anim/Motion.h"

#include <string>
#include <vector>

namespace trifront::anim {

class BlendMotion final : public Motion {
 public:
  struct Child {
    const Motion* motion = nullptr;  // a MotionLibrary motion, which outlives the blend
    float threshold = 0;
  };

  // children: in rising threshold order, at least one.
  BlendMotion(std::string name, std::string parameter, std::vector<Child> children, bool loop = true);

  const std::string& Parameter() const { return parameter; }
  const std::vector<Child>& Children() const { return children; }

  void Sample(PoseWriter& pose, float seconds) const override;

 private:
  std::string parameter;
  std::vector<Child> children;
  mutable Pose scratch;  // the second child's pose; sampling is single-threaded
};

}  // namespace trifront::anim
