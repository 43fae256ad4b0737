#pragma once
// What the player carries, by item type ("Pistol01", "AssaultRifle01", ...): each capacity
// entry names an item type, the weapon object it stands for and how many of it fit. Giving an
// item adds it up to its capacity; a weapon item also tops up that weapon's spare rounds by a
// magazine. Owning is the game's business (its stored unlock keys); the inventory only counts.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront::fps {

class PlayerInventory : public Component {
  TRIFRONT_COMPONENT(PlayerInventory)
 public:
  struct ItemCapacity {
    std::string itemType;
    std::string weapon;  // the weapon object it gives; may be empty
    int capacity = 1;
    int count = 0;
  };

  // Editor lists, one entry each (read when created; a missing weapon or capacity is "" or 1).
  std::vector<std::string> itemTypes;
  std::vector<std::string> itemWeapons;
  std::vector<int> itemCapacities;

  const std::vector<ItemCapacity>& ItemCapacities() const { return entries; }
  // Gives `count` items of the type; false (and logged) for an unknown type. Returns true
  // when at least one was taken.
  bool AddItem(const std::string& itemType, int count = 1);
  void GiveItem(const std::string& itemType) { AddItem(itemType, 1); }
  int Count(std::string_view itemType) const;

  void OnCreate() override;

 private:
  std::vector<ItemCapacity> entries;
};

}  // namespace trifront::fps
