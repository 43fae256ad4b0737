/*
 * Gives each reload phase an operation that can be called by name and passes that phase's clip to
 * the inherited PlayOnce, which looks for the audio source again when it has none; no phase is
 * remembered, so they may come in any order or repeat.
 */
#include "game/weapons/MachineGunReloadingEffect.h"

namespace trifront {

TRIFRONT_REGISTER(MachineGunReloadingEffect, ReloadSoundEffect) {
  type.Field("magzineUp", &MachineGunReloadingEffect::magzineUp);
  type.Field("bulletIn", &MachineGunReloadingEffect::bulletIn);
  type.Field("bulletOut", &MachineGunReloadingEffect::bulletOut);
  type.Field("ready", &MachineGunReloadingEffect::ready);
  type.Field("magzineDown", &MachineGunReloadingEffect::magzineDown);
  // Phases arrive by these names, so "down" keeps its small letter.
  type.Operation("Up", &MachineGunReloadingEffect::Up);
  type.Operation("BulletsOut", &MachineGunReloadingEffect::BulletsOut);
  type.Operation("BulletsIn", &MachineGunReloadingEffect::BulletsIn);
  type.Operation("down", &MachineGunReloadingEffect::down);
  type.Operation("Ready", &MachineGunReloadingEffect::Ready);
}

void MachineGunReloadingEffect::Up() { PlayOnce(magzineUp); }
void MachineGunReloadingEffect::BulletsOut() { PlayOnce(bulletOut); }
void MachineGunReloadingEffect::BulletsIn() { PlayOnce(bulletIn); }
void MachineGunReloadingEffect::down() { PlayOnce(magzineDown); }
void MachineGunReloadingEffect::Ready() { PlayOnce(ready); }

}  // namespace trifront
