#pragma once
// The touch weapon switcher: its buttons call NextWeapon and PreviousWeapon, which go round
// the player's weapons (those `owned` says yes to; all when unset). Changed for this game:
// when a weapon comes out whose equipLabel is set ("Knif", "cz-75", "shot-gun",
// "assault-Rifle"), it writes the label into equipName; other weapons leave it as it is.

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
