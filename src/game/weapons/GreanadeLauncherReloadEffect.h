#pragma once
// The grenade launcher's reload noises, one clip per phase: open, shells out, shells in, close, ready.

#include "game/weapons/ReloadSoundEffect.h"

namespace trifront {

class GreanadeLauncherReloadEffect : public ReloadSoundEffect {
  TRIFRONT_COMPONENT(GreanadeLauncherReloadEffect)
 public:
  ClipRef open;
  ClipRef bulletIn;
  ClipRef bulletOut;
  ClipRef close;
  ClipRef ready;

  void Open();
  void BulletsOut();
  void BulletsIn();
  void Close();
  void Ready();
};

}  // namespace trifront
