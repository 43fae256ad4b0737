#pragma once
// "A random clip of a list": entry r with r uniform in [0, length).

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class AudioSource;
class Random;

// Plays one entry of clips, drawn uniformly, once on source; nothing for an empty list or a
// missing source (the draw is still made only when there is something to play).
void PlayRandomOneShot(AudioSource* source, const std::vector<ClipRef>& clips, Random& random, float volumeScale = 1.0f);

}  // namespace trifront
