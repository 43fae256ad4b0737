/*
 * Each OnEnable starts a sequence that waits out the delay and then deactivates the object.
 */
#include "game/effects/AutoDisabler.h"

namespace trifront {

TRIFRONT_REGISTER(AutoDisabler, Component) { type.Field("time", &AutoDisabler::time); }

void AutoDisabler::OnEnable() { StartSequence(HideLater(), "AutoDisable"); }

Sequence AutoDisabler::HideLater() {
  co_await WaitSeconds(time);
  Object().SetActive(false);
}

}  // namespace trifront
