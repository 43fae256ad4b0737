#pragma once
// The three-star reveal of a result screen, in real time so it plays while the game is paused:
// star 1 after 1 s, star 2 0.3 s later, star 3 0.3 s after that; the sound and the glow at 0.45 s.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

namespace trifront {

class activatestars : public Component {
  TRIFRONT_COMPONENT(activatestars)
 public:
  ObjectHandle star1;
  ObjectHandle star2;
  ObjectHandle star3;
  ObjectHandle AudioDum;
  ObjectHandle glow;

  void OnStart() override;

 private:
  Sequence RevealStars();
  Sequence RevealGlow();
};

}  // namespace trifront
