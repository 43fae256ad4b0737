/*
 * Routes the ways of choosing a weapon into MakeCurrent, which asks the player's WeaponHandler for
 * it by object name. Panel choices, pick-ups, death and the prize get there through a sequence
 * that waits first; the start, the slots, cycling and the number keys go there at once. Track then
 * brings wID and the icon in line, and a listener on the current weapon's name calls it too, so
 * changes made elsewhere also move the point cycling starts from. OnCreate copies the slot names
 * before OnStart uses them, and OnStart equips the stored weapon before it hooks the rig.
 */
#include "game/weapons/SwtichingWeaponsScript.h"

#include "game/flow/LevelManagerScript.h"
#include "game/flow/SceneUi.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/TouchWeaponSwitcher.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trifront {

TRIFRONT_REGISTER(SwtichingWeaponsScript, Component) {
  type.Field("weaponsID", &SwtichingWeaponsScript::weaponsID);
  type.Field("weaponIconArray", &SwtichingWeaponsScript::weaponIconArray);
  type.Field("equipWeapon1_Name", &SwtichingWeaponsScript::equipWeapon1_Name);
  type.Field("equipWeapon2_Name", &SwtichingWeaponsScript::equipWeapon2_Name);
  type.Field("levelManager", &SwtichingWeaponsScript::levelManager);
  type.Field("wID", &SwtichingWeaponsScript::wID);
  type.Field("NextWeaponUnlockCheck", &SwtichingWeaponsScript::NextWeaponUnlockCheck);
  type.Field("btnFocus", &SwtichingWeaponsScript::btnFocus);
  type.Field("btnAutoFire", &SwtichingWeaponsScript::btnAutoFire);
  type.Field("weaponSwitchingPanel", &SwtichingWeaponsScript::weaponSwitchingPanel);
  type.Field("weaponNameArray", &SwtichingWeaponsScript::weaponNameArray);
  type.Field("weaponIcon", &SwtichingWeaponsScript::weaponIcon);
  type.Field("modeRuntimeChange", &SwtichingWeaponsScript::modeRuntimeChange);
  type.Field("weaponID", &SwtichingWeaponsScript::weaponID);
  type.Field("slotNames", &SwtichingWeaponsScript::slotNames);
  type.Operation("BtnOnWeaponChangeByID", &SwtichingWeaponsScript::BtnOnWeaponChangeByID);
  type.Operation("EquipWeaponByIDPickUp", &SwtichingWeaponsScript::EquipWeaponByIDPickUp);
  type.Operation("BtnOnWeaponSwitchClick", &SwtichingWeaponsScript::BtnOnWeaponSwitchClick);
  type.Operation("BtnOnWeaponClick", &SwtichingWeaponsScript::BtnOnWeaponClick);
  type.Operation("CloseWeaponPanel", &SwtichingWeaponsScript::CloseWeaponPanel);
  type.Operation("BtnOnWeapon1EquipClick", &SwtichingWeaponsScript::BtnOnWeapon1EquipClick);
  type.Operation("BtnOnWeapon2EquipClick", &SwtichingWeaponsScript::BtnOnWeapon2EquipClick);
  type.Operation("BtnOneDisabler", &SwtichingWeaponsScript::BtnOneDisabler);
  type.Operation("BtnTwoDisabler", &SwtichingWeaponsScript::BtnTwoDisabler);
  type.Operation("NWeapon", &SwtichingWeaponsScript::NWeapon);
  type.Operation("PWeapon", &SwtichingWeaponsScript::PWeapon);
  type.Operation("MemoryFunction", &SwtichingWeaponsScript::MemoryFunction);
  type.Operation("EquipCarried", &SwtichingWeaponsScript::EquipCarried);
  type.Operation("BtnOnWeaponChangeByIDGift", &SwtichingWeaponsScript::BtnOnWeaponChangeByIDGift);
}

void SwtichingWeaponsScript::OnCreate() {
  GetTime().SetFixedDeltaTime(kFixedStepSeconds);
  const PrefsStore& prefs = GamePrefs(GetEngine());
  equipWeapon1_Name = prefs.GetString(keys::kWeaponOne);
  equipWeapon2_Name = prefs.GetString(keys::kWeaponTwo);
  for (const auto* names : {&weaponsID, &weaponNameArray}) {
    // A short array is only reported here; NameAt checks the index again at each use, so the
    // mission still runs with the entries there are.
    if (names->size() < static_cast<size_t>(WeaponCatalog::kCount)) {
      Log::Error("weapon switcher '{}': {} has {} entries, one per weapon index 0 to 11 is needed", Object().Path(),
                 names == &weaponsID ? "weaponsID" : "weaponNameArray", names->size());
    }
  }
}

void SwtichingWeaponsScript::OnStart() {
  // Mission start: slot one's rule, then the stored weapon in hand.
  BtnOneDisabler();
  PrefsStore& prefs = GamePrefs(GetEngine());
  wID = WeaponCatalog::StoredWeapon(prefs, keys::kEW);
  if (!WeaponCatalog::IsOwned(prefs, wID)) {
    Log::Error("weapon switcher: stored {} = {} is a weapon the profile does not own; weapon {} is used", keys::kEW,
               wID, WeaponCatalog::kDefaultWeapon);
    // Only wID falls back; the stored value under kEW is left as it was.
    wID = WeaponCatalog::kDefaultWeapon;
  }
  const std::string* name = NameAt(weaponsID, "weaponsID", wID);
  const std::string held = name ? *name : std::string{};
  // Comes after slot one's rule because the weapon in hand may be another one, and the zoom button
  // has to follow what is held.
  Show(btnFocus, held != WeaponCatalog::kGatling);
  LevelManagerScript* manager = Manager();
  if (WeaponCatalog::FlagIsSet(prefs, keys::kIsAutoFire) &&
      (held == WeaponCatalog::kSniper || held == WeaponCatalog::kGrenadeLauncher)) {
    if (manager) manager->SwitchToTapFire();
    // The 1 records that tap fire was forced over the player's auto-fire setting. The other branch
    // restores auto fire only from a 1 and moves on to 2, so it cannot restore twice.
    modeRuntimeChange = 1;
  } else if (modeRuntimeChange == 1) {
    if (manager) manager->SwitchToAutoFire();
    modeRuntimeChange = 2;
  }
  if (!held.empty()) MakeCurrent(held);
  // Sets the icon even when the hand-over above failed and Track did not run.
  ShowIcon(wID);
  ShowSlotNames();

  // The rig's hooks: the pistol again on death, the keys' cycling and slots, the touch
  // switcher limited to carried weapons, and wID following whatever changes the weapon.
  if (!player.Refresh() || hooked) return;
  hooked = true;
  // The callbacks hold a handle instead of a bare this, because the rig keeps them and may call
  // them after this component is gone; Get then gives null and they do nothing.
  Handle<SwtichingWeaponsScript> self;
  self = this;
  if (fps::PlayerDamageHandler* health = player.health.Get()) {
    // The handler that was there before is moved into the new one and still decides the result;
    // with none, the result is true.
    health->onDeath = [self, before = std::move(health->onDeath)] {
      if (SwtichingWeaponsScript* s = self.Get()) s->BtnOnWeaponChangeByID(WeaponCatalog::kDefaultWeapon);
      return before ? before() : true;
    };
  }
  if (fps::PlayerInput* input = player.input.Get()) {
    input->onCycleWeapon = [self](int step) {
      if (SwtichingWeaponsScript* s = self.Get()) s->Cycle(step);
    };
    input->onWeaponSlot = [self](int n) {
      if (SwtichingWeaponsScript* s = self.Get()) s->EquipCarried(n);
    };
  }
  for (fps::TouchWeaponSwitcher* touch : GetEngine().FindObjectsOfType<fps::TouchWeaponSwitcher>()) {
    touch->owned = [self](const fps::Weapon& w) {
      const SwtichingWeaponsScript* s = self.Get();
      // Once this switcher is gone, the touch switcher is no longer limited and may offer any
      // weapon.
      return !s || s->IsCarried(w.weaponIndex);
    };
  }
  if (fps::PlayerEventHandler* hub = player.hub.Get()) {
    hub->CurrentWeaponName.AddListener([self](const std::string& now) {
      if (SwtichingWeaponsScript* s = self.Get()) s->Track(now);
    });
  }
}

LevelManagerScript* SwtichingWeaponsScript::Manager() const {
  if (LevelManagerScript* m = levelManager.Get()) return m;
  return LevelManagerScript::instance.Get();
}

fps::WeaponHandler* SwtichingWeaponsScript::Weapons() { return player.Refresh() ? player.weapons.Get() : nullptr; }

const std::string* SwtichingWeaponsScript::NameAt(const std::vector<std::string>& names, const char* field,
                                                   int index) const {
  // An empty entry counts as missing, so the grenade pack's index 8 gives null just as 12 or -1
  // does.
  if (index >= 0 && static_cast<size_t>(index) < names.size() && !names[static_cast<size_t>(index)].empty()) {
    return &names[static_cast<size_t>(index)];
  }
  Log::Error("weapon switcher '{}': {} has no weapon for index {}", Object().Path(), field, index);
  return nullptr;
}

// Searches weaponsID first, so when the two arrays disagree about a name, its index there wins. An
// empty name is never matched, otherwise an empty loadout slot would be taken for the grenade
// pack's empty entry.
int SwtichingWeaponsScript::IndexOfName(const std::string& name) const {
  for (size_t i = 0; i < weaponsID.size(); ++i) {
    if (weaponsID[i] == name && !name.empty()) return static_cast<int>(i);
  }
  for (size_t i = 0; i < weaponNameArray.size(); ++i) {
    if (weaponNameArray[i] == name && !name.empty()) return static_cast<int>(i);
  }
  return -1;
}

void SwtichingWeaponsScript::Track(const std::string& name) {
  // The grenade throw's own weapon has no index: the weapon to come back to stays.
  const int index = IndexOfName(name);
  if (!WeaponCatalog::IsWeapon(index)) return;
  wID = index;
  ShowIcon(index);
}

void SwtichingWeaponsScript::ShowSlotNames() {
  const fps::WeaponHandler* weapons = Weapons();
  const std::string* slots[] = {&equipWeapon1_Name, &equipWeapon2_Name};
  for (size_t i = 0; i < slotNames.size() && i < 2; ++i) {
    ui::Text* label = slotNames[i].Get();
    if (!label) continue;
    const fps::Weapon* w = weapons ? weapons->Find(*slots[i]) : nullptr;
    // Prefers the weapon's slotName, then its displayName. The stored object name is used when the
    // weapon is not found or, on the next line, when both of those are empty.
    const std::string& shown = w ? (w->slotName.empty() ? w->displayName : w->slotName) : *slots[i];
    label->text = shown.empty() ? *slots[i] : shown;
  }
}

void SwtichingWeaponsScript::MakeCurrent(const std::string& name) {
  fps::WeaponHandler* weapons = Weapons();
  if (!weapons) {
    Log::Error("weapon switcher: no player weapons to hand '{}' to", name);
    return;
  }
  // Tracks only a selection that succeeded, so a refused name does not move wID or the icon here.
  // The name listener may call Track for the same weapon as well, which sets the same values
  // again.
  if (weapons->SelectWeaponByName(name)) Track(name);
}

void SwtichingWeaponsScript::ShowIcon(int index) {
  ui::Image* icon = weaponIcon.Get();
  if (!icon) return;
  if (index >= 0 && static_cast<size_t>(index) < weaponIconArray.size()) {
    icon->sprite = weaponIconArray[static_cast<size_t>(index)];
  } else if (!weaponIconArray.empty()) {
    // An empty icon array is accepted silently and leaves the picture alone; only an array that
    // lacks this index is reported.
    Log::Error("weapon switcher '{}': weaponIconArray has no icon for index {}", Object().Path(), index);
  }
}

void SwtichingWeaponsScript::FocusRuleFor(const std::string& name) { Show(btnFocus, name != WeaponCatalog::kGatling); }

bool SwtichingWeaponsScript::IsCarried(int index) const {
  // Has to come first, since the index is used as a subscript into pickedUp below.
  if (!WeaponCatalog::IsWeapon(index)) return false;
  return pickedUp[static_cast<size_t>(index)] || WeaponCatalog::IsOwned(GamePrefs(GetEngine()), index);
}

// The timed switches ----------------------------------------------------------------------

Sequence SwtichingWeaponsScript::ChangeWeapon(int index) {
  // The wait runs on game time, so a switch started while the clock is stopped stays pending until
  // it runs again.
  co_await WaitSeconds(kSwitchSeconds);
  if (const std::string* name = NameAt(weaponNameArray, "weaponNameArray", index)) MakeCurrent(*name);
  const UserStatsHolder* holder = UserStatsHolder::Instance.Get();
  // In mode 1 the choice is also kept under its own key, written after the wait.
  if (holder && holder->selectedMode == 1) GamePrefs(GetEngine()).SetInt(keys::kTDM_Weapon, index);
}

// The same wait and hand-over as ChangeWeapon, but without the write to kTDM_Weapon.
Sequence SwtichingWeaponsScript::ChangeWeaponGift(int index) {
  co_await WaitSeconds(kSwitchSeconds);
  if (const std::string* name = NameAt(weaponNameArray, "weaponNameArray", index)) MakeCurrent(*name);
}

void SwtichingWeaponsScript::BtnOnWeaponChangeByID(int index) {
  if (!WeaponCatalog::IsWeapon(index)) {
    Log::Error("weapon switcher: {} is not a weapon index; nothing is stored", index);
    return;
  }
  // Stored before the wait, so leaving the scene within the half second keeps the choice. A death
  // therefore also makes the default weapon the stored one.
  GamePrefs(GetEngine()).SetInt(keys::kEW, index);
  StartSequence(ChangeWeapon(index), "ChangeWeapon");
}

void SwtichingWeaponsScript::EquipWeaponByIDPickUp(int index) {
  if (!WeaponCatalog::IsWeapon(index)) {
    Log::Error("weapon switcher: a pick-up offered {}, which is not a weapon index", index);
    return;
  }
  // Marked before the switch, so the weapon counts as carried during the wait too. The mark lives
  // in this component alone and the profile is not changed.
  pickedUp[static_cast<size_t>(index)] = true;
  StartSequence(ChangeWeapon(index), "ChangeWeapon");
}

// The weapon panel ------------------------------------------------------------------------

void SwtichingWeaponsScript::BtnOnWeaponSwitchClick() {
  GetTime().SetTimeScale(0);
  Show(weaponSwitchingPanel, true);
}

bool SwtichingWeaponsScript::IsWeaponPanelOpen() const { return IsShown(weaponSwitchingPanel); }

void SwtichingWeaponsScript::CloseWeaponPanel() {
  // Without this check, a call with the panel closed would restart a clock that something else had
  // stopped.
  if (!IsWeaponPanelOpen()) return;
  GetTime().SetTimeScale(1);
  Show(weaponSwitchingPanel, false);
}

void SwtichingWeaponsScript::BtnOnWeaponClick(int index) {
  // A refused choice returns before anything is touched, so the panel stays open and the clock
  // stays stopped.
  if (!IsCarried(index)) {
    Log::Error("weapon switcher: the panel chose weapon {}, which the player does not carry", index);
    return;
  }
  if (LevelManagerScript* manager = Manager()) {
    manager->modeType = 1;
    manager->OutFocus();
  }
  StartSequence(ChangeWeapon(index), "ChangeWeapon");
  // The sequence started above needs the running clock to finish its wait.
  GetTime().SetTimeScale(1);
  Show(btnFocus, index != WeaponCatalog::kGatlingIndex);
  Show(weaponSwitchingPanel, false);
}

// The loadout slots -----------------------------------------------------------------------

void SwtichingWeaponsScript::SlotRule(const std::string& name) {
  LevelManagerScript* manager = Manager();
  if (name == WeaponCatalog::kGatling) {
    if (manager) manager->OutFocus();
    Show(btnFocus, false);
  } else {
    Show(btnFocus, true);
  }
  if (name == WeaponCatalog::kSniper) {
    if (manager) manager->SwitchToTapFire();
    Show(btnAutoFire, false);
  } else {
    Show(btnAutoFire, true);
  }
  if (name == WeaponCatalog::kGrenadeLauncher) {
    Show(btnFocus, false);
    Show(btnAutoFire, false);
  }
}

void SwtichingWeaponsScript::BtnOneDisabler() { SlotRule(GamePrefs(GetEngine()).GetString(keys::kWeaponOne)); }

void SwtichingWeaponsScript::BtnTwoDisabler() { SlotRule(GamePrefs(GetEngine()).GetString(keys::kWeaponTwo)); }

void SwtichingWeaponsScript::EquipSlot(const std::string& name, const char* key) {
  // Checks the name against both arrays before the hand-over, which also turns away an empty slot.
  if (IndexOfName(name) < 0) {
    Log::Error("weapon switcher: loadout slot {} holds '{}', which is no weapon of this mission", key, name);
    return;
  }
  MakeCurrent(name);
}

void SwtichingWeaponsScript::BtnOnWeapon1EquipClick() {
  BtnOneDisabler();
  EquipSlot(equipWeapon1_Name, keys::kWeaponOne);
}

void SwtichingWeaponsScript::BtnOnWeapon2EquipClick() {
  BtnTwoDisabler();
  EquipSlot(equipWeapon2_Name, keys::kWeaponTwo);
}

// Cycling ---------------------------------------------------------------------------------

void SwtichingWeaponsScript::MemoryFunction() { NextWeaponUnlockCheck = IsCarried(wID); }

void SwtichingWeaponsScript::Cycle(int step) {
  // Steps of any size become a single move; 0 counts as forward.
  step = step >= 0 ? 1 : -1;
  const int from = WeaponCatalog::IsWeapon(wID) ? wID : WeaponCatalog::kDefaultWeapon;
  int at = from;
  do {
    // Adding kCount keeps the remainder from going negative: from 0 going back, (0 - 1 + 12) % 12
    // is 11. The loop moves before it tests, and coming round to the start ends it even if nothing
    // is carried.
    at = (at + step + WeaponCatalog::kCount) % WeaponCatalog::kCount;
  } while (at != from && !IsCarried(at));
  NextWeaponUnlockCheck = at != from;
  if (at == from) return;  // nothing else is carried
  const std::string* name = NameAt(weaponsID, "weaponsID", at);
  if (!name) return;
  // Moved ahead of the hand-over, so if the handler refuses this weapon the next press goes on
  // from here instead of trying it again.
  wID = at;
  if (LevelManagerScript* manager = Manager()) manager->OutFocus();
  ShowIcon(at);
  MakeCurrent(*name);
  FocusRuleFor(*name);
}

void SwtichingWeaponsScript::NWeapon() { Cycle(1); }

void SwtichingWeaponsScript::PWeapon() { Cycle(-1); }

void SwtichingWeaponsScript::EquipCarried(int n) {
  int seen = 0;
  for (int index = 0; index < WeaponCatalog::kCount; ++index) {
    // The count rises only for carried weapons, because the first test cuts the second one off.
    // With 1, 4 and 7 carried and n = 2, index 1 makes it 1 and index 4 makes it 2, so weapon 4 is
    // equipped. An n of 0 or less matches nothing.
    if (!IsCarried(index) || ++seen != n) continue;
    const std::string* name = NameAt(weaponsID, "weaponsID", index);
    if (!name) return;
    if (LevelManagerScript* manager = Manager()) manager->OutFocus();
    ShowIcon(index);
    MakeCurrent(*name);
    FocusRuleFor(*name);
    return;
  }
}

// The daily bonus's prize -----------------------------------------------------------------

int SwtichingWeaponsScript::BtnOnWeaponChangeByIDGift() {
  PrefsStore& prefs = GamePrefs(GetEngine());
  const auto type = prefs.TypeOf(keys::k1stTime);
  // A missing key means no prize yet and gives 0, while a value of another type gives -1 and is
  // refused below, so damaged data cannot restart the prizes.
  const int handed = type && *type == PrefsType::Int ? prefs.GetInt(keys::k1stTime) : (type ? -1 : 0);
  if (handed == 0) {
    weaponID = 4;
    prefs.SetInt(keys::kIsAK47, 1);
  } else if (handed == 1) {
    weaponID = 7;
    prefs.SetInt(keys::kIsGatling, 1);
  } else {
    if (handed < 0) {
      Log::Error("weapon switcher: stored {} is {}, not a count of prizes; no prize is handed over", keys::k1stTime,
                 FormatPrefsValue(*prefs.Find(keys::k1stTime)));
    } else {
      Log::Info("weapon switcher: both daily-bonus prizes were handed over already");
    }
    return -1;
  }
  // For the first prize this stores 4 as the weapon and 1 as the count, both before the wait
  // begins.
  prefs.SetInt(keys::kEW, weaponID);
  prefs.SetInt(keys::k1stTime, handed + 1);
  StartSequence(ChangeWeaponGift(weaponID), "ChangeWeaponGift");
  return weaponID;
}

}  // namespace trifront
