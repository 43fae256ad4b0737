#pragma once
// The weapon shop: twelve items by weapon index (eleven weapons and, at 8, a pack of six
// grenades), each with its model on the stand, its statistics, its lock and its price. Buying
// spends "currentCash" and sets the weapon's unlock key (or adds the pack to "GrenadeCounter");
// choosing stores "EW" and "TDM_Weapon". Every choice is stored the moment it is made; the
// cash and grenade labels only count towards the stored values.
//
// Statistics come from the weapons' own tuning where an item's model is a ShopWeaponModel
// (WeaponStats); the editor's arrays stand for the others. A stored "EW" outside the items is
// logged and item 1 shown, so a damaged profile never opens on nothing.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace trifront {

class PrefsStore;
namespace ui {
class Text;
}

class InventoryHandler : public Component {
  TRIFRONT_COMPONENT(InventoryHandler)
 public:
  static constexpr int kItems = 12;
  static constexpr int kGrenadePack = 8;
  static constexpr int kGrenadesPerPack = 6;
  static constexpr int kCashStep = 500;         // the cash label's step while counting down
  static constexpr float kStepSeconds = 0.05f;  // between steps of either counter, game time
  static inline Handle<InventoryHandler> Instance;  // the shop created last

  std::vector<ObjectHandle> weaponModels;  // one per item
  std::vector<int> weaponsAmount;          // prices in cash, one per item
  int selectedWeaponID = 0;                // the item on show
  Handle<ui::Text> damageTM;
  Handle<ui::Text> accuracyTM;
  Handle<ui::Text> bulletCapacityTM;
  std::vector<int> damage;    // percent, one per item
  std::vector<int> accuacy;   // percent, one per item
  std::vector<int> capacity;  // rounds, one per item
  ObjectHandle accuracyTitle;
  ObjectHandle capacityTitle;
  ObjectHandle selectBtnTM;  // its first child's label reads "SELECT" or "EQUIPPED"
  ObjectHandle btnBuy;       // its first child's label shows the price
  std::vector<ObjectHandle> weaponsLockIcon;  // nine, by the unlock table
  ObjectHandle grenadeTag;   // shown for the grenade pack only
  ObjectHandle dialog;       // not enough cash
  Handle<ui::Text> currentCash;
  Handle<ui::Text> grenadeCounter;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnWeaponClick(int clickID);
  void SelectEquipedWeapon();
  void BtnBuy();
  void BuyProduct();
  void CheckLockWeaponStatus();
  void DisableLockIcons();
  // The counting sequences (game time): the label steps by multiplier every kStepSeconds
  // until amount is counted. Started by a purchase; not bound to controls.
  void ReductCash(int amount, int multiplier);
  void AddGrenade(int amount, int multiplier);

  // The unlock key of an item, or null for 0, 1 and the grenade pack (and outside the items).
  static const char* UnlockKey(int item);
  // Whether the player may carry the item: 0 and 1 always, the others once their key is set.
  static bool Owned(const PrefsStore& prefs, int item);

 private:
  void TakeStatsFromTuning();
  void ShowModel(int item);
  void ShowStats(int item);
  int Price(int item) const;
  static int Stat(const std::vector<int>& values, int item);
  Sequence CountCash(int amount, int multiplier);
  Sequence CountGrenades(int amount, int multiplier);
};

}  // namespace trifront
