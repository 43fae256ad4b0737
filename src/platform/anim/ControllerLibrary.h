#pragma once
// The animator controllers content names (an Animator's `controller`), defined by code when
// the program starts. Each name goes into the asset catalogue as an animator controller.

#include "platform/anim/AnimatorController.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trifront::anim {

class ControllerLibrary {
 public:
  static ControllerLibrary& Global();

  // Adds or replaces a controller. False, after logging each problem with the controller's
  // name, when it cannot be played; nothing is added then. Its motions must be defined first.
  bool Define(AnimatorController controller);
  const AnimatorController* Find(std::string_view name) const;

 private:
  std::map<std::string, const AnimatorController*, std::less<>> byName;
  std::vector<std::unique_ptr<AnimatorController>> owned;  // replaced ones stay alive
};

}  // namespace trifront::anim
