/*
 * Brings the weapon panel up to date each time it is enabled, then forwards its buttons to the
 * scene's weapon switcher. A weapon is open by its position, by a flag in the stored profile or by
 * being carried; the result drives both the lock picture and the button. Nothing refreshes while
 * the panel stays enabled, so a change made meanwhile shows at the next enabling.
 */
#include "game/weapons/InGameWeaponSwitcher.h"

#include "game/flow/SceneUi.h"
#include "game/profile/GamePrefs.h"
#include "game/weapons/SwtichingWeaponsScript.h"
#include "game/weapons/WeaponCatalog.h"
#include "platform/ui/Button.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"

namespace trifront {

TRIFRONT_REGISTER(InGameWeaponSwitcher, Component) {
  type.Field("btnWeapons", &InGameWeaponSwitcher::btnWeapons);
  type.Field("weaponHighlighter", &InGameWeaponSwitcher::weaponHighlighter);
  type.Field("weaponLock", &InGameWeaponSwitcher::weaponLock);
  type.Field("weaponsTag", &InGameWeaponSwitcher::weaponsTag);
  type.Operation("Choose", &InGameWeaponSwitcher::Choose);
  type.Operation("Close", &InGameWeaponSwitcher::Close);
}

void InGameWeaponSwitcher::OnEnable() {
  const SwtichingWeaponsScript* switcher = GetEngine().FindObjectOfType<SwtichingWeaponsScript>();
  const PrefsStore& prefs = GamePrefs(GetEngine());
  for (size_t i = 0; i < btnWeapons.size(); ++i) {
    const int index = static_cast<int>(i);
    // Weapons 0 and 1 are open without asking the profile or the switcher.
    bool open = index < 2;
    if (!open) {
      // A missing or empty tag only rules out the profile flag; such a weapon still opens while it
      // is carried.
      const bool keyed = i < weaponsTag.size() && !weaponsTag[i].empty();
      open = (keyed && WeaponCatalog::FlagIsSet(prefs, weaponsTag[i])) || (switcher && switcher->IsCarried(index));
    }
    // The lists may differ in length: a button without a lock entry still has its interactable
    // state set.
    if (i < weaponLock.size()) Show(weaponLock[i], !open);
    if (ui::Button* button = btnWeapons[i].Get()) button->interactable = open;
  }
  // Without a switcher -1 matches no position, so every highlight goes off.
  const int held = switcher ? switcher->wID : -1;
  for (size_t i = 0; i < weaponHighlighter.size(); ++i) {
    if (ui::Image* mark = weaponHighlighter[i].Get()) mark->SetEnabled(static_cast<int>(i) == held);
  }
}

// The switcher is looked up at each press, so the panel keeps no handle to it.
void InGameWeaponSwitcher::Choose(int weaponIndex) {
  if (SwtichingWeaponsScript* switcher = GetEngine().FindObjectOfType<SwtichingWeaponsScript>()) {
    switcher->BtnOnWeaponClick(weaponIndex);
  } else {
    Log::Error("weapon panel '{}': no weapon switcher in the scene to take weapon {}", Object().Path(), weaponIndex);
  }
}

void InGameWeaponSwitcher::Close() {
  if (SwtichingWeaponsScript* switcher = GetEngine().FindObjectOfType<SwtichingWeaponsScript>()) {
    switcher->CloseWeaponPanel();
  } else {
    Log::Error("weapon panel '{}': no weapon switcher in the scene to close it", Object().Path());
  }
}

}  // namespace trifront
