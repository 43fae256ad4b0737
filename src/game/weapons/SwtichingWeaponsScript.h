#pragma once
// Puts the right weapon into the player's hands during a mission: the stored weapon "EW" at
// the start, the weapon panel's choice, the two loadout slots ("weaponOne", "weaponTwo"),
// next and previous weapon, a weapon picked up from the floor, the daily bonus's prize, and
// the pistol again after the player's death. One per mission scene; others find it by type.
//
// Weapons are addressed by index (WeaponCatalog) and handed to the player's WeaponHandler by
// object name through the editor arrays weaponsID (start, cycling, slots) and
// weaponNameArray (the timed switches), one entry per index 0 to 11; the entry of the grenade
// pack (8) stays empty. An index or name outside them is a scene fault: logged, nothing
// changes.
//
// Carried weapons: those the profile owns plus those picked up in this mission. Next and
// previous weapon go round the carried weapons in index order, wrapping at either end, from
// the weapon in hand (wID follows the player's weapon whoever changed it). The panel and the
// number keys offer the same set.
//
// The weapon panel is open while weaponSwitchingPanel is active (IsWeaponPanelOpen); it stops
// the clock while open. CloseWeaponPanel closes it without a choice (the Back key).

#include "game/weapons/WeaponCatalog.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"
#include "platform/fps/PlayerParts.h"

#include <array>
#include <string>
#include <vector>

namespace trifront {

class LevelManagerScript;
namespace ui {
class Image;
class Text;
}  // namespace ui

class SwtichingWeaponsScript : public Component {
  TRIFRONT_COMPONENT(SwtichingWeaponsScript)
 public:
  static constexpr float kSwitchSeconds = 0.5f;      // game time before a timed switch applies
  static constexpr float kFixedStepSeconds = 0.02f;  // the physics step a mission runs at

  std::vector<std::string> weaponsID;       // weapon object name per index (start, cycling, slots)
  std::vector<SpriteRef> weaponIconArray;   // HUD icon per index
  std::string equipWeapon1_Name;            // copies of "weaponOne" and "weaponTwo", taken when created
  std::string equipWeapon2_Name;
  Handle<LevelManagerScript> levelManager;  // the mission manager; its instance when left empty
  int wID = WeaponCatalog::kDefaultWeapon;  // run time: the index in hand, where cycling starts
  bool NextWeaponUnlockCheck = false;       // run time: result of the last MemoryFunction
  ObjectHandle btnFocus;                    // the zoom button
  ObjectHandle btnAutoFire;                 // the fire-mode button
  ObjectHandle weaponSwitchingPanel;        // the weapon panel; active while open
  std::vector<std::string> weaponNameArray;  // weapon object name per index (timed switches)
  Handle<ui::Image> weaponIcon;             // shows the weapon in hand
  int modeRuntimeChange = 0;                // run time: 1 tap fire forced at the start, 2 auto fire restored
  int weaponID = 0;                         // run time: the index the gift path chose
  std::vector<Handle<ui::Text>> slotNames;  // show the two loadout slots' weapons by their names

  void OnCreate() override;
  void OnStart() override;

  // Stores "EW" = weaponID and switches to it after kSwitchSeconds (the player's death
  // calls it with 1).
  void BtnOnWeaponChangeByID(int weaponID);
  // Switches after kSwitchSeconds without storing "EW", and carries the weapon for the rest
  // of the mission (a weapon pick-up).
  void EquipWeaponByIDPickUp(int weaponID);
  // Opens the weapon panel and stops the clock.
  void BtnOnWeaponSwitchClick();
  // The panel's choice: leaves the scope, switches after kSwitchSeconds, starts the clock
  // and closes the panel. A weapon not carried is refused (logged).
  void BtnOnWeaponClick(int weaponID);
  // Closes the panel without a choice and starts the clock again; nothing when it is closed.
  void CloseWeaponPanel();
  bool IsWeaponPanelOpen() const;
  void BtnOnWeapon1EquipClick();
  void BtnOnWeapon2EquipClick();
  void BtnOneDisabler();
  void BtnTwoDisabler();
  void NWeapon();
  void PWeapon();
  // NextWeaponUnlockCheck = whether weapon wID is carried.
  void MemoryFunction();
  // The number keys: the n-th carried weapon (from 1) in index order; nothing past the last.
  void EquipCarried(int n);

  // The daily bonus's prize, the one operation its panel calls. With "1stTime" at 0 it
  // unlocks weapon 4 ("isAK47"), at 1 weapon 7 ("isGatling"); it stores "EW" and raises
  // "1stTime" by one at once, so a second press or leaving the scene can neither grant a
  // prize twice nor skip one, and the weapon comes out kSwitchSeconds later. With no prize
  // left (or a stored "1stTime" that is not an int from 0) it is logged and nothing changes.
  // Returns the index handed over, or -1.
  int BtnOnWeaponChangeByIDGift();

  // Whether the player may hold weapon `index` now: owned, or picked up in this mission.
  bool IsCarried(int index) const;

 private:
  Sequence ChangeWeapon(int index);
  Sequence ChangeWeaponGift(int index);
  LevelManagerScript* Manager() const;
  fps::WeaponHandler* Weapons();
  // Entry `index` of an editor array, or null (logged) when it has none.
  const std::string* NameAt(const std::vector<std::string>& names, const char* field, int index) const;
  int IndexOfName(const std::string& name) const;
  void MakeCurrent(const std::string& name);
  void ShowIcon(int index);
  void FocusRuleFor(const std::string& name);
  void SlotRule(const std::string& name);
  void EquipSlot(const std::string& name, const char* key);
  void Cycle(int step);
  void Track(const std::string& name);
  void ShowSlotNames();

  fps::PlayerParts player;
  std::array<bool, WeaponCatalog::kCount> pickedUp{};
  bool hooked = false;  // the player's death and weapon changes reach this switcher
};

}  // namespace trifront
