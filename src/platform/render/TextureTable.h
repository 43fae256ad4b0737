#pragma once
// The textures of one RenderSystem by id: sizes and, with a window, their GL names.
// Ids are never reused, so a stale id reads as unknown instead of as someone else's picture.

#include "platform/render/UiVertex.h"

#include <cstdint>
#include <vector>

namespace trifront::render {

class TextureTable {
 public:
  struct Slot {
    bool live = false;
    int width = 0, height = 0;  // texels
    bool smooth = false;
    uint32_t glName = 0;        // 0 headless
    bool internal = false;      // made by the renderer for a material, not asked for
  };

  TextureTable();
  TextureId Add(const Slot& slot);
  Slot* Find(TextureId id);
  const Slot* Find(TextureId id) const;
  void Remove(TextureId id);
  int LiveCount() const;  // textures asked for: not the white texel, not the materials'
  // The GL name to bind for an id; unknown ids give the white texel's.
  uint32_t GlName(TextureId id) const;
  template <class F> void ForEachLive(F&& fn) {
    for (auto& s : slots) {
      if (s.live) fn(s);
    }
  }

 private:
  std::vector<Slot> slots;
};

}  // namespace trifront::render
