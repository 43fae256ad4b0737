#pragma once
// The player's HUD numbers: rounds in the magazine and spare rounds of the weapon in hand
// ("24 / 90", the magazine in red when low, "RELOADING" while reloading), the weapon's name,
// and the health bar.

#include "platform/engine/Registry.h"
#include "platform/fps/PlayerParts.h"

namespace trifront::ui {
class Image;
class Text;
}

namespace trifront::fps {

class Weapon;

class WeaponHud : public Component {
  TRIFRONT_COMPONENT(WeaponHud)
 public:
  Handle<ui::Text> ammoText;
  Handle<ui::Text> weaponText;  // the weapon's displayName
  Handle<ui::Image> healthBar;  // a filled image
  Handle<ui::Text> healthText;

  void OnUpdate() override;

 private:
  PlayerParts player;
  int shownMagazine = -2, shownReserve = -2;
  bool shownReloading = false;
  Handle<Weapon> shownWeapon;
  int shownHealth = -1;
};

}  // namespace trifront::fps
