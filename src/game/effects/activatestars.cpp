/*
 * Runs two independent sequences from OnStart, one for the stars and one for the sound and glow,
 * so neither delays the other.
 */
#include "game/effects/activatestars.h"

#include "game/flow/SceneUi.h"

namespace trifront {

TRIFRONT_REGISTER(activatestars, Component) {
  type.Field("star1", &activatestars::star1);
  type.Field("star2", &activatestars::star2);
  type.Field("star3", &activatestars::star3);
  type.Field("AudioDum", &activatestars::AudioDum);
  type.Field("glow", &activatestars::glow);
}

void activatestars::OnStart() {
  StartSequence(RevealStars(), "RevealStars");
  StartSequence(RevealGlow(), "RevealGlow");
}

Sequence activatestars::RevealStars() {
  co_await WaitRealSeconds(1.0f);
  Show(star1, true);
  // Each wait counts from the previous step: 1.0 + 0.3 + 0.3 puts the third star at 1.6 s.
  co_await WaitRealSeconds(0.3f);
  Show(star2, true);
  co_await WaitRealSeconds(0.3f);
  Show(star3, true);
}

Sequence activatestars::RevealGlow() {
  co_await WaitRealSeconds(0.45f);
  Show(AudioDum, true);
  Show(glow, true);
}

}  // namespace trifront
