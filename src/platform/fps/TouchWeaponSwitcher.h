#pragma once
// The touch weapon switcher: its buttons call NextWeapon and PreviousWeapon, which go round
// the player's weapons (those `owned` says yes to; all when unset). When a weapon comes out it
// writes the weapon's displayName into equipName (its equipLabel when it has no display name);
// a weapon with neither leaves the label as it is.

#include "platform/engine/Registry.h"
#include "platform/fps/PlayerParts.h"

#include <functional>

namespace trifront::ui {
class Text;
}

namespace trifront::fps {

class Weapon;
class WeaponHandler;

class TouchWeaponSwitcher : public Component {
  TRIFRONT_COMPONENT(TouchWeaponSwitcher)
 public:
  Handle<ui::Text> equipName;

  std::function<bool(const Weapon&)> owned;

  void NextWeapon();
  void PreviousWeapon();

  void OnStart() override;
  void OnUpdate() override;

 private:
  WeaponHandler* PlayersWeapons();

  PlayerParts player;
  std::string shownFor;
};

}  // namespace trifront::fps
