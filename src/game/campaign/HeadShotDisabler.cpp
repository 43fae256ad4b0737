#include "game/campaign/HeadShotDisabler.h"

namespace trifront {

TRIFRONT_REGISTER(HeadShotDisabler, Component) {
  // The animation's end event calls it by the component's own name.
  type.Operation("HeadShotDisabler", &HeadShotDisabler::HideLogo);
}

void HeadShotDisabler::HideLogo() { Object().SetActive(false); }

}  // namespace trifront
