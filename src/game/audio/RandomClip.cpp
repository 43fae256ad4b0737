/*
 * Picks a clip by random index and plays it once.
 */
#include "game/audio/RandomClip.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"

namespace trifront {

void PlayRandomOneShot(AudioSource* source, const std::vector<ClipRef>& clips, Random& random, float volumeScale) {
  if (!source || clips.empty()) return;
  // The upper bound is exclusive: three clips give 0, 1 or 2.
  const int r = random.Range(0, static_cast<int>(clips.size()));
  source->PlayOneShot(clips[static_cast<size_t>(r)], volumeScale);
}

}  // namespace trifront
