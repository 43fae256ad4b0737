#pragma once
// A place on the shooting range's weapon rack: it shows a copy of a weapon's model (its
// template, drawn as a plain object, not in the first-person pass) and, when the player walks
// into its trigger, makes that weapon the player's current one.

#include "platform/engine/Registry.h"

#include <string>

namespace trifront {
class Collider;
}

namespace trifront::fps {

class WeaponRackSlot : public Component {
  TRIFRONT_COMPONENT(WeaponRackSlot)
 public:
  std::string weaponName;   // the weapon object under the player's camera
  TemplateRef display;      // the weapon's template, copied for show
  Vec3 displayRotation{0, 90, 0};  // degrees, of the copy

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace trifront::fps
