/*
 * Shows one shop item at a time and turns button presses into changes of the stored profile.
 * selectedWeaponID links the two halves: OnWeaponClick sets it and redraws everything for that
 * item, then BtnBuy and SelectEquipedWeapon act on it. A purchase writes the store first and only
 * then starts the sequences that move the labels, so an interrupted count loses no cash or
 * grenades. Ownership and lock icons both come from one unlock table, indexed by item. OnCreate
 * fills the statistics that the later redraws read.
 */
#include "game/economy/InventoryHandler.h"

#include "game/economy/ShopWeaponModel.h"
#include "game/economy/WeaponStats.h"
#include "game/flow/MMSoundHandler.h"
#include "game/flow/NumberLabel.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

#include <iterator>
#include <limits>

namespace trifront {

TRIFRONT_REGISTER(InventoryHandler, Component) {
  type.Field("weaponModels", &InventoryHandler::weaponModels);
  type.Field("weaponsAmount", &InventoryHandler::weaponsAmount);
  type.Field("selectedWeaponID", &InventoryHandler::selectedWeaponID);
  type.Field("damageTM", &InventoryHandler::damageTM);
  type.Field("accuracyTM", &InventoryHandler::accuracyTM);
  type.Field("bulletCapacityTM", &InventoryHandler::bulletCapacityTM);
  type.Field("damage", &InventoryHandler::damage);
  type.Field("accuacy", &InventoryHandler::accuacy);
  type.Field("capacity", &InventoryHandler::capacity);
  type.Field("accuracyTitle", &InventoryHandler::accuracyTitle);
  type.Field("capacityTitle", &InventoryHandler::capacityTitle);
  type.Field("selectBtnTM", &InventoryHandler::selectBtnTM);
  type.Field("btnBuy", &InventoryHandler::btnBuy);
  type.Field("weaponsLockIcon", &InventoryHandler::weaponsLockIcon);
  type.Field("grenadeTag", &InventoryHandler::grenadeTag);
  type.Field("dialog", &InventoryHandler::dialog);
  type.Field("currentCash", &InventoryHandler::currentCash);
  type.Field("grenadeCounter", &InventoryHandler::grenadeCounter);
  type.Operation("OnWeaponClick", &InventoryHandler::OnWeaponClick);
  type.Operation("SelectEquipedWeapon", &InventoryHandler::SelectEquipedWeapon);
  type.Operation("BtnBuy", &InventoryHandler::BtnBuy);
  type.Operation("BuyProduct", &InventoryHandler::BuyProduct);
  type.Operation("CheckLockWeaponStatus", &InventoryHandler::CheckLockWeaponStatus);
  type.Operation("DisableLockIcons", &InventoryHandler::DisableLockIcons);
}

namespace {
constexpr int kBuySound = 3, kShowSound = 4;
constexpr int kNoIcon = -1;

// A table row's position is its item number, so the order of rows must not change. Row 5, for
// example, ties item 5 to kIsSniper and to lock icon 3.
struct Unlock {
  const char* key;
  int lockIcon;  // in weaponsLockIcon
};
constexpr Unlock kUnlocks[InventoryHandler::kItems] = {
    {nullptr, kNoIcon},           {nullptr, kNoIcon},          {keys::kIsM5, 0},    {keys::kIsAdShotGun, 1},
    {keys::kIsAK47, 2},           {keys::kIsSniper, 3},        {keys::kIsHMG, 4},   {keys::kIsGatling, 5},
    {nullptr, kNoIcon},           {keys::kIsCQ, 6},            {keys::kIsScarl, 7}, {keys::kIsPDR, 8},
};
// The other lock display's ten icons, each with its key.
constexpr const char* kTenIconKeys[] = {keys::kIsMp5, keys::kIsAK47,  keys::kIsAdShotGun, keys::kIsSniper,
                                        keys::kIsHMG, keys::kIsGatling, keys::kIsGrenadeLauncher, keys::kIsCQ,
                                        keys::kIsScarl, keys::kIsPDR};

bool IsItem(int item) { return item >= 0 && item < InventoryHandler::kItems; }

void SetActive(const ObjectHandle& handle, bool on) {
  if (SceneObject* o = handle.Get()) o->SetActive(on);
}

// The label on a button's first child.
ui::Text* ButtonLabel(const ObjectHandle& button) {
  // The label is found by position, so a button's text must stay on its first child.
  const SceneObject* o = button.Get();
  if (!o || o->ChildCount() == 0) return nullptr;
  return o->Children().front()->GetComponent<ui::Text>();
}

void SetButtonLabel(const ObjectHandle& button, const char* text) {
  if (ui::Text* label = ButtonLabel(button)) label->text = text;
}

void PlayClick(int clip) {
  if (MMSoundHandler* sound = MMSoundHandler::Instance.Get()) sound->TriggerClickSoundEffect(clip);
}
}  // namespace

const char* InventoryHandler::UnlockKey(int item) { return IsItem(item) ? kUnlocks[item].key : nullptr; }

// An item without a key, other than 0 and 1, counts as not owned. That covers the grenade pack and
// numbers outside the items.
bool InventoryHandler::Owned(const PrefsStore& prefs, int item) {
  if (item == 0 || item == 1) return true;
  const char* key = UnlockKey(item);
  return key && prefs.GetInt(key) != 0;
}

void InventoryHandler::OnCreate() {
  Instance = this;
  if (weaponsAmount.size() != kItems || weaponModels.size() != kItems) {
    Log::Error("{}: the shop needs {} prices and {} models (one per item), has {} and {}; missing items cannot be bought",
               Object().Name(), kItems, kItems, weaponsAmount.size(), weaponModels.size());
  }
  TakeStatsFromTuning();
}

void InventoryHandler::TakeStatsFromTuning() {
  // Each list is padded with 0 or cut to kItems, which keeps the writes below in range. Values set
  // in the editor survive for items whose model has no tuning.
  damage.resize(kItems, 0);
  accuacy.resize(kItems, 0);
  capacity.resize(kItems, 0);
  for (size_t i = 0; i < weaponModels.size() && i < kItems; ++i) {
    const SceneObject* model = weaponModels[i].Get();
    const auto* stand = model ? model->GetComponent<ShopWeaponModel>() : nullptr;
    const fps::Weapon* tuning = stand ? stand->Tuning() : nullptr;
    if (!tuning) continue;
    const WeaponStats stats = WeaponStats::Of(*tuning);
    damage[i] = stats.damage;
    accuacy[i] = stats.accuracy;
    capacity[i] = stats.capacity;
  }
}

int InventoryHandler::Stat(const std::vector<int>& values, int item) {
  // A negative item turns into a huge unsigned number, fails the size test and gives 0.
  return static_cast<size_t>(item) < values.size() ? values[static_cast<size_t>(item)] : 0;
}

// Gives -1 when there is no price. BtnBuy refuses any negative price, while OnWeaponClick shows it
// as 0.
int InventoryHandler::Price(int item) const {
  if (!IsItem(item) || static_cast<size_t>(item) >= weaponsAmount.size()) return -1;
  return weaponsAmount[static_cast<size_t>(item)];
}

void InventoryHandler::OnEnable() {
  int equipped = GamePrefs(GetEngine()).GetInt(keys::kEW);
  if (!IsItem(equipped) || equipped == kGrenadePack) {
    Log::Error("{}: the stored \"EW\" {} is no weapon (0 to 11 but 8); the shop shows item 1", Object().Name(), equipped);
    equipped = 1;
  }
  OnWeaponClick(equipped);
  CheckLockWeaponStatus();
  // The lock check has just hidden the buy button and written "SELECT", so the item is drawn again
  // to bring back "EQUIPPED" and the right buttons.
  OnWeaponClick(equipped);
  // The label may hold what it showed when the shop last closed, or the scene's placeholder.
  ShowNumber(currentCash, GamePrefs(GetEngine()).GetInt(keys::kCurrentCash));
}

void InventoryHandler::OnDisable() {
  SetActive(dialog, false);
  // Puts the stored cash on the label, whatever step a running count had reached.
  ShowNumber(currentCash, GamePrefs(GetEngine()).GetInt(keys::kCurrentCash));
}

void InventoryHandler::OnWeaponClick(int clickID) {
  if (!IsItem(clickID)) {
    Log::Error("{}: OnWeaponClick({}): no such item (0 to {})", Object().Name(), clickID, kItems - 1);
    return;
  }
  const PrefsStore& prefs = GamePrefs(GetEngine());
  SetActive(dialog, false);
  selectedWeaponID = clickID;
  PlayClick(kShowSound);
  ShowModel(clickID);
  ShowStats(clickID);
  if (clickID == kGrenadePack) {
    SetActive(selectBtnTM, false);
    ShowNumber(grenadeCounter, prefs.GetInt(keys::kGrenadeCounter));
    // Packs can be bought again and again, so the buy button stays and there is nothing to select.
    SetActive(btnBuy, true);
  } else {
    SetButtonLabel(selectBtnTM, clickID == prefs.GetInt(keys::kEW) ? "EQUIPPED" : "SELECT");
    SetActive(selectBtnTM, true);
    const bool owned = Owned(prefs, clickID);
    // Just one of the two buttons is left showing: buy for a locked weapon, select for an owned
    // one.
    SetActive(btnBuy, !owned);
    SetActive(selectBtnTM, owned);
  }
  const int price = Price(clickID);
  if (ui::Text* label = ButtonLabel(btnBuy)) ShowNumber(Handle<ui::Text>(label), price < 0 ? 0 : price);
}

// Switches off every model but the chosen one, so a single model stands there even if several were
// active in the scene.
void InventoryHandler::ShowModel(int item) {
  for (size_t i = 0; i < weaponModels.size(); ++i) SetActive(weaponModels[i], static_cast<int>(i) == item);
}

void InventoryHandler::ShowStats(int item) {
  ShowNumber(damageTM, Stat(damage, item), {}, "%");
  const bool pack = item == kGrenadePack;
  // The pack has only a damage figure, so the other two values are emptied and their titles
  // hidden. Choosing a weapon next brings both back.
  if (pack) {
    if (ui::Text* t = accuracyTM.Get()) t->text.clear();
    if (ui::Text* t = bulletCapacityTM.Get()) t->text.clear();
  } else {
    ShowNumber(accuracyTM, Stat(accuacy, item), {}, "%");
    ShowNumber(bulletCapacityTM, Stat(capacity, item));
  }
  SetActive(accuracyTitle, !pack);
  SetActive(capacityTitle, !pack);
  SetActive(grenadeTag, pack);
}

void InventoryHandler::SelectEquipedWeapon() {
  PrefsStore& prefs = GamePrefs(GetEngine());
  // The select button only shows for owned weapons; the check keeps a stray call from
  // equipping a locked one or the grenade pack.
  if (selectedWeaponID == kGrenadePack || !Owned(prefs, selectedWeaponID)) {
    Log::Error("{}: item {} cannot be equipped", Object().Name(), selectedWeaponID);
    return;
  }
  prefs.SetInt(keys::kEW, selectedWeaponID);
  // Copies the value just stored, so both keys name the same weapon.
  prefs.SetInt(keys::kTDM_Weapon, prefs.GetInt(keys::kEW));
  // The redraw now finds the item equal to the stored "EW" and changes its label to "EQUIPPED".
  OnWeaponClick(selectedWeaponID);
}

void InventoryHandler::BtnBuy() {
  PlayClick(kBuySound);
  const int item = selectedWeaponID;
  const int price = Price(item);
  if (price < 0) {
    Log::Error("{}: item {} has no price (or a negative one); it is not for sale", Object().Name(), item);
    return;
  }
  PrefsStore& prefs = GamePrefs(GetEngine());
  const int cash = prefs.GetInt(keys::kCurrentCash);
  // Cash equal to the price is enough.
  if (cash < price) {
    SetActive(dialog, true);
    return;
  }
  // The tests above guarantee a price from 0 up to the cash held, so the result cannot fall below
  // 0.
  prefs.SetInt(keys::kCurrentCash, cash - price);
  // The label moves in whole steps. A price of 1200 takes three steps of 500 and lowers the label
  // by 1500; opening or closing the shop shows the exact stored cash again.
  ReductCash(price, kCashStep);
  if (const char* key = UnlockKey(item)) {
    prefs.SetInt(key, 1);
  } else if (item == kGrenadePack) {
    const int stock = prefs.GetInt(keys::kGrenadeCounter);
    // Lowering the stock to this limit first keeps the sum from overflowing: 2147483645 becomes
    // 2147483641, and adding 6 gives exactly the largest int.
    const int most = std::numeric_limits<int32_t>::max() - kGrenadesPerPack;
    prefs.SetInt(keys::kGrenadeCounter, (stock > most ? most : stock) + kGrenadesPerPack);
    AddGrenade(kGrenadesPerPack, 1);
  }
  // A bought weapon loses its lock icon and its buy button gives way to "SELECT". The pack skips
  // this so that another can be bought.
  if (item != kGrenadePack) CheckLockWeaponStatus();
}

// Plays the buying sound and nothing more; the purchase itself is in BtnBuy.
void InventoryHandler::BuyProduct() { PlayClick(kBuySound); }

// Hides the icons of unlocked weapons but never shows one again. It also leaves the buttons as for
// an owned weapon that is not equipped, whichever item is on show, so a caller that needs another
// state must redraw with OnWeaponClick.
void InventoryHandler::CheckLockWeaponStatus() {
  const PrefsStore& prefs = GamePrefs(GetEngine());
  for (const Unlock& u : kUnlocks) {
    if (!u.key || prefs.GetInt(u.key) == 0) continue;
    if (static_cast<size_t>(u.lockIcon) < weaponsLockIcon.size()) SetActive(weaponsLockIcon[u.lockIcon], false);
  }
  SetActive(btnBuy, false);
  SetButtonLabel(selectBtnTM, "SELECT");
  SetActive(selectBtnTM, true);
}

// Serves a display whose icons follow kTenIconKeys, not the unlock table. Icon 1 belongs to
// kIsAK47 here but to kIsAdShotGun there, so the two orders must not be mixed.
void InventoryHandler::DisableLockIcons() {
  const PrefsStore& prefs = GamePrefs(GetEngine());
  for (size_t k = 0; k < std::size(kTenIconKeys) && k < weaponsLockIcon.size(); ++k) {
    if (prefs.GetInt(kTenIconKeys[k]) != 0) SetActive(weaponsLockIcon[k], false);
  }
}

void InventoryHandler::ReductCash(int amount, int multiplier) {
  // A step of 0 or less would never bring the count up to the amount, and the sequence would not
  // end.
  if (multiplier > 0) StartSequence(CountCash(amount, multiplier), "ReductCash");
}

void InventoryHandler::AddGrenade(int amount, int multiplier) {
  if (multiplier > 0) StartSequence(CountGrenades(amount, multiplier), "AddGrenade");
}

Sequence InventoryHandler::CountCash(int amount, int multiplier) {
  for (int counted = 0; counted < amount; counted += multiplier) {
    co_await WaitSeconds(kStepSeconds);
    // The label itself holds the running value, so the counts of two quick purchases both take
    // effect.
    const std::optional<int> shown = ReadWholeNumber(currentCash);
    if (!shown) co_return;  // a missing label, or one that shows no number, is left alone
    ShowNumber(currentCash, *shown - multiplier);
  }
}

// Counts upwards in the same way as CountCash. A pack of 6 in steps of 1 takes six steps, about
// 0.3 s.
Sequence InventoryHandler::CountGrenades(int amount, int multiplier) {
  for (int counted = 0; counted < amount; counted += multiplier) {
    co_await WaitSeconds(kStepSeconds);
    const std::optional<int> shown = ReadWholeNumber(grenadeCounter);
    if (!shown) co_return;
    ShowNumber(grenadeCounter, *shown + multiplier);
  }
}

}  // namespace trifront
