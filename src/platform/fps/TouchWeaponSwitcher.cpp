/*
 * Passes button presses on to the player's WeaponHandler and watches its current weapon to keep
 * the label up to date. Every path fetches the handler through PlayersWeapons, so a new player is
 * followed without rewiring, and nothing happens while there is none.
 */
#include "platform/fps/TouchWeaponSwitcher.h"

#include "platform/fps/PlayerInput.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/ui/Text.h"

namespace trifront::fps {

TRIFRONT_REGISTER(TouchWeaponSwitcher, Component) {
  type.Field("equipName", &TouchWeaponSwitcher::equipName);
  type.Operation("NextWeapon", &TouchWeaponSwitcher::NextWeapon);
  type.Operation("PreviousWeapon", &TouchWeaponSwitcher::PreviousWeapon);
}

WeaponHandler* TouchWeaponSwitcher::PlayersWeapons() { return player.Refresh() ? player.weapons.Get() : nullptr; }

void TouchWeaponSwitcher::NextWeapon() {
  if (WeaponHandler* w = PlayersWeapons()) w->Cycle(1, owned);
}

void TouchWeaponSwitcher::PreviousWeapon() {
  if (WeaponHandler* w = PlayersWeapons()) w->Cycle(-1, owned);
}

// With no name remembered, the next update writes the label afresh.
void TouchWeaponSwitcher::OnStart() { shownFor.clear(); }

void TouchWeaponSwitcher::OnUpdate() {
  WeaponHandler* w = PlayersWeapons();
  const Weapon* current = w ? w->Current() : nullptr;
  // Comparing object names keeps the label from being rewritten each frame, so text set elsewhere
  // stays until the weapon changes.
  if (!current || current->Object().Name() == shownFor) return;
  shownFor = current->Object().Name();
  // The display name, so the button and the status line never spell one weapon two ways.
  const std::string& shown = current->displayName.empty() ? current->equipLabel : current->displayName;
  if (ui::Text* label = equipName.Get(); label && !shown.empty()) label->text = shown;
}

}  // namespace trifront::fps
