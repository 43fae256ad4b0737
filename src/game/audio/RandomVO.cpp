/*
 * Plays a random entry of `randVO` on a repeating timer set up at the start.
 */
#include "game/audio/RandomVO.h"

#include "game/audio/RandomClip.h"
#include "platform/audio/AudioSource.h"

namespace trifront {

namespace {
constexpr float kEverySeconds = 6.0f;
}

TRIFRONT_REGISTER(RandomVO, Component) {
  type.Field("randVO", &RandomVO::randVO);
  type.Operation("CallingRandomVO", &RandomVO::CallingRandomVO);
}

// The first delay equals the period, so no line plays at second 0.
void RandomVO::OnStart() { CallRepeating("CallingRandomVO", kEverySeconds, kEverySeconds); }

void RandomVO::CallingRandomVO() { PlayRandomOneShot(GetComponent<AudioSource>(), randVO, GetRandom()); }

}  // namespace trifront
