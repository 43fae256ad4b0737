/*
 * Maps five reload phases to five clips, each operation passing its clip to PlayOnce of the base
 * class. The phases are independent: nothing here checks that Open came before BulletsOut, so the
 * caller sets their order.
 */
#include "game/weapons/GreanadeLauncherReloadEffect.h"

namespace trifront {

// Fields and operations are registered under separate names that differ in case and number, such
// as the clip "bulletIn" and the operation "BulletsIn"; whatever refers to them by name needs the
// exact spelling.
TRIFRONT_REGISTER(GreanadeLauncherReloadEffect, ReloadSoundEffect) {
  type.Field("open", &GreanadeLauncherReloadEffect::open);
  type.Field("bulletIn", &GreanadeLauncherReloadEffect::bulletIn);
  type.Field("bulletOut", &GreanadeLauncherReloadEffect::bulletOut);
  type.Field("close", &GreanadeLauncherReloadEffect::close);
  type.Field("ready", &GreanadeLauncherReloadEffect::ready);
  type.Operation("Open", &GreanadeLauncherReloadEffect::Open);
  type.Operation("BulletsOut", &GreanadeLauncherReloadEffect::BulletsOut);
  type.Operation("BulletsIn", &GreanadeLauncherReloadEffect::BulletsIn);
  type.Operation("Close", &GreanadeLauncherReloadEffect::Close);
  type.Operation("Ready", &GreanadeLauncherReloadEffect::Ready);
}

void GreanadeLauncherReloadEffect::Open() { PlayOnce(open); }
void GreanadeLauncherReloadEffect::BulletsOut() { PlayOnce(bulletOut); }
void GreanadeLauncherReloadEffect::BulletsIn() { PlayOnce(bulletIn); }
void GreanadeLauncherReloadEffect::Close() { PlayOnce(close); }
void GreanadeLauncherReloadEffect::Ready() { PlayOnce(ready); }

}  // namespace trifront
