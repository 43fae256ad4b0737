/*
 * Packs pictures into one square RGBA texture, in rows called shelves that fill from left to right
 * and stack downwards. Allocate only reserves space and Write then copies the texels in; when
 * Allocate returns nothing, MakeRoom can be called before trying again. Every reset clears all
 * texels and raises the generation, which tells holders of regions to place them anew.
 */
#include "platform/ui/UiAtlas.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace trifront::ui {

namespace {
constexpr int kGutter = 1;  // texels of transparency around each picture, so filtering never bleeds
}

// The first Reset makes the generation 1, leaving 0 to mean never placed.
UiAtlas::UiAtlas(int initialSize) { Reset(std::clamp(initialSize, 64, kMaxSize)); }

void UiAtlas::Reset(int newSize) {
  size = newSize;
  ++generation;
  dirty = true;
  nextShelfY = 0;
  shelves.clear();
  pixels.assign(static_cast<size_t>(size) * size * 4, 0);
}

void UiAtlas::MakeRoom() { Reset(size < kMaxSize ? size * 2 : size); }

std::optional<UiAtlas::Region> UiAtlas::Allocate(int w, int h) {
  const int cellW = w + 2 * kGutter, cellH = h + 2 * kGutter;
  if (w <= 0 || h <= 0 || cellW > size || cellH > size) return std::nullopt;
  // The lowest shelf that is tall enough without wasting more than half of itself.
  Shelf* best = nullptr;
  for (Shelf& s : shelves) {
    // A cell 20 high accepts shelves from 20 to 32 high.
    if (s.height >= cellH && s.height <= cellH * 3 / 2 + 2 && s.cursor + cellW <= size) {
      if (!best || s.height < best->height) best = &s;
    }
  }
  if (!best) {
    if (nextShelfY + cellH > size) return std::nullopt;
    shelves.push_back({nextShelfY, cellH, 0});
    nextShelfY += cellH;
    best = &shelves.back();
  }
  // The region excludes the gutter, which stays transparent because Write touches only the region.
  Region r{best->cursor + kGutter, best->y + kGutter, w, h};
  best->cursor += cellW;
  return r;
}

void UiAtlas::Write(const Region& r, const uint8_t* rgba) {
  assert(r.x >= 0 && r.y >= 0 && r.x + r.w <= size && r.y + r.h <= size);
  for (int row = 0; row < r.h; ++row) {
    std::memcpy(&pixels[(static_cast<size_t>(r.y + row) * size + r.x) * 4], rgba + static_cast<size_t>(row) * r.w * 4,
                static_cast<size_t>(r.w) * 4);
  }
  dirty = true;
}

}  // namespace trifront::ui
