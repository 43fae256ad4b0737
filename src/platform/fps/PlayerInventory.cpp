/*
 * Counts what the player carries. OnCreate turns the three parallel editor lists into private
 * entries, and adding and counting then search those entries by item type, so a later edit to the
 * lists has no effect until OnCreate runs again and sets every count back to zero.
 */
#include "platform/fps/PlayerInventory.h"

#include "platform/engine/Log.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"

#include <algorithm>

namespace trifront::fps {

TRIFRONT_REGISTER(PlayerInventory, Component) {
  type.Field("itemTypes", &PlayerInventory::itemTypes);
  type.Field("itemWeapons", &PlayerInventory::itemWeapons);
  type.Field("itemCapacities", &PlayerInventory::itemCapacities);
  type.Operation("GiveItem", &PlayerInventory::GiveItem);
}

void PlayerInventory::OnCreate() {
  entries.clear();
  for (size_t i = 0; i < itemTypes.size(); ++i) {
    ItemCapacity e;
    e.itemType = itemTypes[i];
    if (i < itemWeapons.size()) e.weapon = itemWeapons[i];
    if (i < itemCapacities.size()) e.capacity = std::max(itemCapacities[i], 0);
    entries.push_back(std::move(e));
  }
}

bool PlayerInventory::AddItem(const std::string& itemType, int count) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const ItemCapacity& e) { return e.itemType == itemType; });
  if (it == entries.end()) {
    Log::Error("inventory '{}': no item type '{}'", Object().Path(), itemType);
    return false;
  }
  // Only what still fits is taken: with capacity 3 and count 2, asking for 5 takes 1. A zero or
  // negative request takes nothing and returns false without a log entry.
  const int taken = std::clamp(count, 0, it->capacity - it->count);
  if (taken <= 0) return false;
  it->count += taken;
  if (!it->weapon.empty()) {
    auto* handler = GetComponentInChildren<WeaponHandler>(true);
    // The item counts as taken even when no such weapon is found.
    if (Weapon* w = handler ? handler->Find(it->weapon) : nullptr) w->AddReserve(w->magazineSize * taken);
  }
  return true;
}

int PlayerInventory::Count(std::string_view itemType) const {
  for (const auto& e : entries) {
    if (e.itemType == itemType) return e.count;
  }
  return 0;
}

}  // namespace trifront::fps
