#pragma once
// Publishes the name of the player's weapon in hand, every frame, for whoever asks through
// `instance` (the last one created). Sits on the player's object, beside its event hub.

#include "platform/engine/Registry.h"

#include <string>

namespace trifront {

namespace fps {
class PlayerEventHandler;
}

class ToGetActiveWeaponStatus : public Component {
  TRIFRONT_COMPONENT(ToGetActiveWeaponStatus)
 public:
  static inline Handle<ToGetActiveWeaponStatus> instance;  // the last one created
  Handle<fps::PlayerEventHandler> m_Player;  // run time: the event hub on its object

  std::string activeWeaponName;  // both the weapon object's name ("2Pistol"); empty before one
  std::string currentWeapon;

  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace trifront
