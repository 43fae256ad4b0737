/*
 * One endless sequence alternates two absolute scales, so any local scale set in the scene is
 * replaced at the first step.
 */
#include "game/effects/scalingScript.h"

namespace trifront {

TRIFRONT_REGISTER(scalingScript, Component) { type.Field("speed", &scalingScript::speed); }

void scalingScript::OnStart() { StartSequence(Pulse(), "scale"); }

Sequence scalingScript::Pulse() {
  co_await WaitSeconds(0.1f);
  for (bool large = true;; large = !large) {
    GetTransform().SetLocalScale(large ? Vec3(kLarge) : Vec3(1.0f));
    co_await WaitSeconds(speed);
  }
}

}  // namespace trifront
