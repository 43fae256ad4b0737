/*
 * Keeps texture records in a vector whose index is the id. Removal blanks a slot instead of
 * erasing it, so other ids stay valid.
 */
#include "platform/render/TextureTable.h"

#include <algorithm>

namespace trifront::render {

TextureTable::TextureTable() { slots.push_back({true, 1, 1, false, 0, true}); }

// May reallocate the vector, so pointers obtained from Find do not survive it.
TextureId TextureTable::Add(const Slot& slot) {
  slots.push_back(slot);
  slots.back().live = true;
  return static_cast<TextureId>(slots.size() - 1);
}

TextureTable::Slot* TextureTable::Find(TextureId id) {
  return id < slots.size() && slots[id].live ? &slots[id] : nullptr;
}

const TextureTable::Slot* TextureTable::Find(TextureId id) const {
  return id < slots.size() && slots[id].live ? &slots[id] : nullptr;
}

// Clears the record only; a caller that must delete the GL texture reads glName first.
void TextureTable::Remove(TextureId id) {
  if (id != kWhiteTexture && id < slots.size()) slots[id] = Slot{};
}

int TextureTable::LiveCount() const {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.live && !s.internal; }));
}

uint32_t TextureTable::GlName(TextureId id) const {
  const Slot* s = Find(id);
  return s ? s->glName : slots[kWhiteTexture].glName;
}

}  // namespace trifront::render
