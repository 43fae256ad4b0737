#pragma once
// What a motion may read while it is sampled: the animator's parameters.

#include <string_view>

namespace trifront::anim {

class ParameterSource {
 public:
  virtual ~ParameterSource() = default;
  // A float, int or bool parameter as a number (bools 0 or 1); 0 for an unknown name.
  virtual float Number(std::string_view name) const = 0;
};

}  // namespace trifront::anim
