#pragma once
// The red flash over the whole screen when the player is hurt: an Image on the same object,
// its alpha jumping with each hurt and fading back, with a steady glow while health is low.
// The game turns the overlay on and off (SetGUIStatus); while off it shows nothing.

#include "platform/ui/UiBehaviour.h"

namespace trifront::fps {

class DamageFlashOverlay : public ui::UiBehaviour {
  TRIFRONT_COMPONENT(DamageFlashOverlay)
 public:
  float maxAlpha = 0.55f;       // [0, 1]
  float fadePerSecond = 1.6f;   // alpha lost each second
  float lowHealthAlpha = 0.18f; // shown below lowHealthFraction of the health
  float lowHealthFraction = 0.3f;

  Role UiRole() const override { return Role::Control; }

  // A hurt of `fraction` of the player's maximum health.
  void Flash(float fraction);
  void SetHealthFraction(float fraction) { health = fraction; }
  void SetGUIStatus(bool on);
  bool IsOn() const { return on; }
  float Alpha() const { return shown; }

  void OnUpdate() override;

 private:
  bool on = true;
  float flash = 0;
  float health = 1;
  float shown = 0;
};

}  // namespace trifront::fps
