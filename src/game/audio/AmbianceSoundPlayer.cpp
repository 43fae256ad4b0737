/*
 * Starts three repeating timers, each of which plays one clip through a method of its own. Index
 * 0, 1 or 2 ties a sound's delay, interval and clip together. The timers are given method names as
 * strings, the same ones registered as operations, so both places must change together.
 */
#include "game/audio/AmbianceSoundPlayer.h"

#include "platform/audio/AudioSource.h"

namespace trifront {

TRIFRONT_REGISTER(AmbianceSoundPlayer, Component) {
  type.Field("time", &AmbianceSoundPlayer::time);
  type.Field("repeatTime", &AmbianceSoundPlayer::repeatTime);
  type.Field("ambianceSound1Solo", &AmbianceSoundPlayer::ambianceSound1Solo);
  type.Operation("GenerateAmbianceSound1", &AmbianceSoundPlayer::GenerateAmbianceSound1);
  type.Operation("GenerateAmbianceSound2", &AmbianceSoundPlayer::GenerateAmbianceSound2);
  type.Operation("GenerateAmbianceSound03", &AmbianceSoundPlayer::GenerateAmbianceSound03);
}

void AmbianceSoundPlayer::OnStart() {
  // With time 2 and repeatTime 10 the sound plays 2, 12 and 22 seconds after the start.
  CallRepeating("GenerateAmbianceSound1", time[0], repeatTime[0]);
  CallRepeating("GenerateAmbianceSound2", time[1], repeatTime[1]);
  CallRepeating("GenerateAmbianceSound03", time[2], repeatTime[2]);
}

void AmbianceSoundPlayer::GenerateAmbianceSound1() { Play(0); }
void AmbianceSoundPlayer::GenerateAmbianceSound2() { Play(1); }
void AmbianceSoundPlayer::GenerateAmbianceSound03() { Play(2); }

// The source is looked up at each play; without one the sound is skipped.
void AmbianceSoundPlayer::Play(size_t index) {
  if (AudioSource* s = GetComponent<AudioSource>()) s->PlayOneShot(ambianceSound1Solo[index]);
}

}  // namespace trifront
