#pragma once
// The heavy machine gun's reload noises, one clip per phase: magazine up, rounds out, rounds in, magazine down, ready.

#include "game/weapons/ReloadSoundEffect.h"

namespace trifront {

class MachineGunReloadingEffect : public ReloadSoundEffect {
  TRIFRONT_COMPONENT(MachineGunReloadingEffect)
 public:
  ClipRef magzineUp;
  ClipRef bulletIn;
  ClipRef bulletOut;
  ClipRef ready;
  ClipRef magzineDown;

  void Up();
  void BulletsOut();
  void BulletsIn();
  void down();
  void Ready();
};

}  // namespace trifront
