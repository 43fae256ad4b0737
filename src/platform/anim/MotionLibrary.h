#pragma once
// The motions content and animators name: defined by code when the program starts (soldier
// cycles, door swings), each name added to the asset catalogue as a motion so that content
// checks find it. A motion lives as long as the program.

#include "platform/anim/Motion.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trifront::anim {

class MotionLibrary {
 public:
  static MotionLibrary& Global();

  // Adds or replaces a motion; returns it. A replaced motion stays alive (animators may hold
  // it) but is no longer found.
  const Motion& Define(std::unique_ptr<Motion> motion);
  template <class M, class... Args>
  const M& Make(Args&&... args) {
    return static_cast<const M&>(Define(std::make_unique<M>(std::forward<Args>(args)...)));
  }
  const Motion* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, const Motion*, std::less<>> byName;
  std::vector<std::unique_ptr<Motion>> owned;
};

}  // namespace trifront::anim
