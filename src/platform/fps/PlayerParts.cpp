/*
 * Caches the current player's parts behind handles and searches for them again only when
 * PlayerInput::Instance names another input.
 */
#include "platform/fps/PlayerParts.h"

#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/WeaponHandler.h"

namespace trifront::fps {

bool PlayerParts::Refresh() {
  PlayerInput* now = PlayerInput::Instance.Get();
  if (!now) return false;
  // A part added later to the same player is not picked up, since the input is still the same.
  if (input.Get() != now) {
    input = now;
    hub = now->GetComponent<PlayerEventHandler>();
    health = now->GetComponent<PlayerDamageHandler>();
    weapons = now->GetComponentInChildren<WeaponHandler>(true);
    eyes = now->GetComponentInChildren<PlayerCamera>(true);
  }
  return true;
}

}  // namespace trifront::fps
