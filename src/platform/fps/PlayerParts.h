#pragma once
// The player's parts as the HUD reaches them, found once for each player (the last one whose
// input was created) and kept by handle, so a HUD's frame does no searching.

#include "platform/engine/Handle.h"

namespace trifront::fps {

class PlayerCamera;
class PlayerDamageHandler;
class PlayerEventHandler;
class PlayerInput;
class WeaponHandler;

struct PlayerParts {
  Handle<PlayerInput> input;
  Handle<PlayerEventHandler> hub;
  Handle<WeaponHandler> weapons;
  Handle<PlayerCamera> eyes;
  Handle<PlayerDamageHandler> health;

  // Finds the parts again when the player changed; false while there is none.
  bool Refresh();
};

}  // namespace trifront::fps
