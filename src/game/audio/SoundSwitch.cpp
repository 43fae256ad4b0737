/*
 * Copies the stored sound setting into the `mute` flag of the sources that exist at that moment;
 * one created later keeps its own flag until this runs again.
 */
#include "game/audio/SoundSwitch.h"

#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace trifront {

void SetMuteOfEverySource(Engine& engine, bool mute) {
  for (AudioSource* s : engine.FindObjectsOfType<AudioSource>(true)) s->mute = mute;
}

void ApplyStoredSoundSwitch(Engine& engine) {
  const int sound = GamePrefs(engine).GetInt(keys::kIsSound);
  if (sound == 0) SetMuteOfEverySource(engine, true);
  if (sound == 1) SetMuteOfEverySource(engine, false);
}

}  // namespace trifront
