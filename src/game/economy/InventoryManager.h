#pragma once
// The two-slot loadout screen: choose a slot, then a weapon button; the slot takes the
// button's weapon object name unless the other slot already holds it, so one weapon never
// sits in both. Both names are stored ("weaponOne", "weaponTwo") and copied into the
// selection holder at every choice. Locked weapons' buttons sit under the screen's lock
// display (UnlockStatus), which takes their taps.

#include "platform/engine/Registry.h"

namespace trifront {

namespace ui {
class Button;
class Text;
}  // namespace ui

class InventoryManager : public Component {
  TRIFRONT_COMPONENT(InventoryManager)
 public:
  static constexpr Color kChosen{1, 0, 0, 1};  // the chosen slot's tint
  static constexpr Color kOther{0, 1, 0, 1};

  Handle<ui::Text> eqiupWeaponOneText;
  Handle<ui::Text> eqiupWeaponTwoText;
  Handle<ui::Button> weapon1Slot;
  Handle<ui::Button> weapon2Slot;
  int selectedSlotID = 0;  // 1 or 2 once a slot is chosen

  void OnStart() override;

  void SelectedWeaponSlot(int slotID);
  // btn: the pressed weapon button, whose first child's label names the weapon object.
  void BtnEquipWeapon(SceneObject* btn);

 private:
  void StoreSlots();
};

}  // namespace trifront
