/*
 * Combines a fading flash and a steady low-health glow into one alpha for the Image on the same
 * object. Flash raises the level, and OnUpdate lowers it and shows the stronger of the two.
 */
#include "platform/fps/DamageFlashOverlay.h"

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(DamageFlashOverlay, ui::UiBehaviour) {
  type.Field("maxAlpha", &DamageFlashOverlay::maxAlpha);
  type.Field("fadePerSecond", &DamageFlashOverlay::fadePerSecond);
  type.Field("lowHealthAlpha", &DamageFlashOverlay::lowHealthAlpha);
  type.Field("lowHealthFraction", &DamageFlashOverlay::lowHealthFraction);
  type.Operation("SetGUIStatus", &DamageFlashOverlay::SetGUIStatus);
}

void DamageFlashOverlay::Flash(float fraction) {
  if (!std::isfinite(fraction) || fraction <= 0) return;
  // Even a slight hurt adds 0.2. A loss of 0.1 adds 0.4, and a second one straight after stops at
  // maxAlpha.
  flash = std::min(maxAlpha, flash + 0.2f + fraction * 2);
}

void DamageFlashOverlay::SetGUIStatus(bool status) {
  on = status;
  if (!on) flash = 0;
}

void DamageFlashOverlay::OnUpdate() {
  flash = std::max(0.0f, flash - fadePerSecond * GetTime().deltaTime);
  // Grows as health sinks: with the defaults, health 0.15 gives 0.18 * (1 - 0.5) = 0.09.
  const float steady = health > 0 && health < lowHealthFraction ? lowHealthAlpha * (1 - health / lowHealthFraction) : 0;
  shown = on ? std::clamp(std::max(flash, steady), 0.0f, 1.0f) : 0;
  if (auto* image = GetComponent<ui::Image>()) {
    image->color.a = shown;
    image->raycastTarget = false;
  }
}

}  // namespace trifront::fps
