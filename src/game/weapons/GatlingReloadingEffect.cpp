/*
 * Each reload phase is an operation that hands its own clip to the base class's PlayOnce. No phase
 * is remembered here, so the order and timing of the noises come entirely from the calls.
 */
#include "game/weapons/GatlingReloadingEffect.h"

namespace trifront {

// The strings are the names the members are registered under: the clip is "lock_" with its
// underscore, the operation is "Lock".
TRIFRONT_REGISTER(GatlingReloadingEffect, ReloadSoundEffect) {
  type.Field("open", &GatlingReloadingEffect::open);
  type.Field("bulletIn", &GatlingReloadingEffect::bulletIn);
  type.Field("bulletOut", &GatlingReloadingEffect::bulletOut);
  type.Field("ready", &GatlingReloadingEffect::ready);
  type.Field("lock_", &GatlingReloadingEffect::lock_);
  type.Operation("Open", &GatlingReloadingEffect::Open);
  type.Operation("BulletsOut", &GatlingReloadingEffect::BulletsOut);
  type.Operation("BulletsIn", &GatlingReloadingEffect::BulletsIn);
  type.Operation("Lock", &GatlingReloadingEffect::Lock);
  type.Operation("Ready", &GatlingReloadingEffect::Ready);
}

void GatlingReloadingEffect::Open() { PlayOnce(open); }
void GatlingReloadingEffect::BulletsOut() { PlayOnce(bulletOut); }
void GatlingReloadingEffect::BulletsIn() { PlayOnce(bulletIn); }
void GatlingReloadingEffect::Lock() { PlayOnce(lock_); }
void GatlingReloadingEffect::Ready() { PlayOnce(ready); }

}  // namespace trifront
