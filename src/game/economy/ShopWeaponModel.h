#pragma once
// A weapon's model on the shop's stand: when first shown it copies the parts of the weapon's
// own template (its viewmodel, without the weapon's logic) under its object, on its object's
// layer, so the shop shows the very model the player will carry. Parts named in leaveOut (the
// player's hands and sleeves) stay behind.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront {

namespace fps {
class Weapon;
}

class ShopWeaponModel : public Component {
  TRIFRONT_COMPONENT(ShopWeaponModel)
 public:
  TemplateRef weapon;  // a weapon template (fps/weapons/...)
  std::vector<std::string> leaveOut;  // names of the template's top parts not copied

  void OnCreate() override;

  // The weapon's tuning in its template, or null when the template has none.
  const fps::Weapon* Tuning() const;
};

}  // namespace trifront
