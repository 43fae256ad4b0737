#pragma once
// The weapon panel's buttons, one per weapon index (the grenade pack's entry stays empty).
// Each time the panel opens, a button whose weapon the player does not carry shows its lock
// and cannot be pressed, and one the player carries (bought, won, picked up this mission)
// is open again; weaponHighlighter marks the weapon in hand. Buttons 0 and 1 never lock.
// Choose and Close hand the tiles' presses to the scene's weapon switcher, so the panel can
// be a template that names nothing outside itself.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront {

namespace ui {
class Button;
class Image;
}  // namespace ui

class InGameWeaponSwitcher : public Component {
  TRIFRONT_COMPONENT(InGameWeaponSwitcher)
 public:
  std::vector<Handle<ui::Button>> btnWeapons;       // one per weapon index
  std::vector<Handle<ui::Image>> weaponHighlighter;  // shown on the weapon in hand
  std::vector<ObjectHandle> weaponLock;              // lock icon per button
  std::vector<std::string> weaponsTag;               // unlock key per button

  void OnEnable() override;
  void Choose(int weaponIndex);
  void Close();
};

}  // namespace trifront
