/*
 * Keeps two weapon names on two labels and treats those labels as the working state. OnStart fills
 * them from the store, SelectedWeaponSlot picks which one the next press may change, and
 * BtnEquipWeapon writes the name. StoreSlots then copies the labels to the store, and CopyToHolder
 * passes them to UserStatsHolder if one exists.
 */
#include "game/economy/InventoryManager.h"

#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trifront {

TRIFRONT_REGISTER(InventoryManager, Component) {
  type.Field("eqiupWeaponOneText", &InventoryManager::eqiupWeaponOneText);
  type.Field("eqiupWeaponTwoText", &InventoryManager::eqiupWeaponTwoText);
  type.Field("weapon1Slot", &InventoryManager::weapon1Slot);
  type.Field("weapon2Slot", &InventoryManager::weapon2Slot);
  type.Field("selectedSlotID", &InventoryManager::selectedSlotID);
  type.Operation("SelectedWeaponSlot", &InventoryManager::SelectedWeaponSlot);
  type.Operation("BtnEquipWeapon", &InventoryManager::BtnEquipWeapon);
}

namespace {
void Tint(const Handle<ui::Button>& slot, const Color& color) {
  ui::Button* button = slot.Get();
  if (!button) return;
  if (auto* image = button->Object().GetComponent<ui::Image>()) image->color = color;
}

// Null means that the label is missing, which is not the same as an empty text. Callers skip a
// missing label and so keep the name saved earlier, while an empty text is copied like any other.
const std::string* LabelText(const Handle<ui::Text>& label) { return label ? &label.Get()->text : nullptr; }

void CopyToHolder(const Handle<ui::Text>& one, const Handle<ui::Text>& two) {
  UserStatsHolder* holder = UserStatsHolder::Instance.Get();
  if (!holder) return;
  if (const std::string* t = LabelText(one)) holder->selectedWeaponOneName = *t;
  if (const std::string* t = LabelText(two)) holder->selectedWeaponTwoName = *t;
}
}  // namespace

void InventoryManager::OnStart() {
  const PrefsStore& prefs = GamePrefs(GetEngine());
  if (ui::Text* t = eqiupWeaponOneText.Get()) t->text = prefs.GetString(keys::kWeaponOne);
  if (ui::Text* t = eqiupWeaponTwoText.Get()) t->text = prefs.GetString(keys::kWeaponTwo);
  CopyToHolder(eqiupWeaponOneText, eqiupWeaponTwoText);
}

// A number other than 1 or 2 is kept but tints nothing, and BtnEquipWeapon then changes neither
// label.
void InventoryManager::SelectedWeaponSlot(int slotID) {
  selectedSlotID = slotID;
  if (slotID == 1) {
    Tint(weapon1Slot, kChosen);
    Tint(weapon2Slot, kOther);
  } else if (slotID == 2) {
    Tint(weapon2Slot, kChosen);
    Tint(weapon1Slot, kOther);
  }
}

void InventoryManager::BtnEquipWeapon(SceneObject* btn) {
  const ui::Text* label = btn && btn->ChildCount() > 0 ? btn->Children().front()->GetComponent<ui::Text>() : nullptr;
  if (!label || label->text.empty()) {
    Log::Error("{}: BtnEquipWeapon: the button {} has no weapon name on its first child's label; the slots stay",
               Object().Name(), btn ? btn->Name() : std::string("(none)"));
    return;
  }
  const std::string& name = label->text;
  ui::Text* one = eqiupWeaponOneText.Get();
  ui::Text* two = eqiupWeaponTwoText.Get();
  // With "A" in slot one and slot two chosen, pressing "A" changes nothing, while pressing "B"
  // puts "B" in slot two. If the other label is missing, there is no name to clash with and the
  // change goes ahead.
  if (selectedSlotID == 2 && two && (!one || one->text != name)) two->text = name;
  if (selectedSlotID == 1 && one && (!two || two->text != name)) one->text = name;
  // Runs even when the press was refused, and then writes the same names again.
  StoreSlots();
}

void InventoryManager::StoreSlots() {
  PrefsStore& prefs = GamePrefs(GetEngine());
  if (const std::string* t = LabelText(eqiupWeaponOneText)) prefs.SetString(keys::kWeaponOne, *t);
  if (const std::string* t = LabelText(eqiupWeaponTwoText)) prefs.SetString(keys::kWeaponTwo, *t);
  CopyToHolder(eqiupWeaponOneText, eqiupWeaponTwoText);
}

}  // namespace trifront
