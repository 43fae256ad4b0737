/*
 * Hands out table slots to targets, reusing the last freed slot first, and raises a slot's
 * generation on release so that ids from its earlier use stop resolving.
 */
#include "platform/engine/Handle.h"

#include <cassert>

namespace trifront {

namespace {
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
}  // namespace

std::vector<HandleTable::Slot>& HandleTable::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays null
  return slots;
}

HandleId HandleTable::Register(void* target) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].target = target;
  return {index, slots[index].generation};
}

void HandleTable::Release(HandleId id) {
  auto& slots = Slots();
  assert(id.index != 0 && id.index < slots.size() && slots[id.index].generation == id.generation);
  Slot& s = slots[id.index];
  s.target = nullptr;
  // After a wrap-around 0 is skipped, so a slot never carries the generation of a default id.
  if (++s.generation == 0) s.generation = 1;
  FreeSlots().push_back(id.index);
}

}  // namespace trifront
