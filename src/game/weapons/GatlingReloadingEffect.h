#pragma once
// The Gatling gun's reload noises, one clip per phase: open, belt out, belt in, lock, ready.

#include "game/weapons/ReloadSoundEffect.h"

namespace trifront {

class GatlingReloadingEffect : public ReloadSoundEffect {
  TRIFRONT_COMPONENT(GatlingReloadingEffect)
 public:
  ClipRef open;
  ClipRef bulletIn;
  ClipRef bulletOut;
  ClipRef ready;
  ClipRef lock_;

  void Open();
  void BulletsOut();
  void BulletsIn();
  void Lock();
  void Ready();
};

}  // namespace trifront
