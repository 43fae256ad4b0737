#pragma once
// A motion computed by a function of time: procedural idles, walk and run cycles, aim,
// recoil, flinch. The function writes the bones it moves; the others keep the pose below.

#include "platform/anim/Motion.h"

#include <functional>

namespace trifront::anim {

class ProceduralMotion final : public Motion {
 public:
  using PoseFunction = std::function<void(PoseWriter& pose, float seconds)>;

  ProceduralMotion(std::string name, float lengthSeconds, bool loop, PoseFunction function)
      : Motion(std::move(name), lengthSeconds, loop), function(std::move(function)) {}

  void Sample(PoseWriter& pose, float seconds) const override {
    if (function) function(pose, seconds);
  }

 private:
  PoseFunction function;
};

}  // namespace trifront::anim
