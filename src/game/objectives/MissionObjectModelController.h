#pragma once
// A mission character that plays one of three taunts, at random, when an animation or UI
// event tells it to.

#include "platform/engine/Registry.h"

#include <array>

namespace trifront {

class MissionObjectModelController : public Component {
  TRIFRONT_COMPONENT(MissionObjectModelController)
 public:
  static constexpr std::array<const char*, 3> kTaunts{"T4", "T2", "T3"};

  void TauntTriiger();
};

}  // namespace trifront
