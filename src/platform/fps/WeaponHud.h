#pragma once
// The player's HUD numbers: rounds in the magazine and spare rounds of the weapon in hand
// ("24 / 90", the magazine in red when low, "RELOADING" while reloading), and the health bar.

#include "platform/engine/Registry.h"

namespace trifront::ui {
class Image;
class Text;
}

namespace trifront::fps {

class WeaponHud : public Component {
  TRIFRONT_COMPONENT(WeaponHud)
 public:
  Handle<ui::Text> ammoText;
  Handle<ui::Image> healthBar;  // a filled image
  Handle<ui::Text> healthText;

  void OnUpdate() override;

 private:
  int shownMagazine = -2, shownReserve = -2;
  bool shownReloading = false;
  int shownHealth = -1;
};

}  // namespace trifront::fps
