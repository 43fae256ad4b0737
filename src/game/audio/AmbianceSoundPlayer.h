#pragma once
// Three ambience sounds, each repeating on its own timer in game time (so they pause with
// the game), played on the source of this object.

#include "platform/engine/Registry.h"

#include <array>

namespace trifront {

class AmbianceSoundPlayer : public Component {
  TRIFRONT_COMPONENT(AmbianceSoundPlayer)
 public:
  std::array<float, 3> time{};        // seconds to each sound's first play
  std::array<float, 3> repeatTime{};  // seconds between its plays
  std::array<ClipRef, 3> ambianceSound1Solo;

  void OnStart() override;

  void GenerateAmbianceSound1();
  void GenerateAmbianceSound2();
  void GenerateAmbianceSound03();

 private:
  void Play(size_t index);
};

}  // namespace trifront
