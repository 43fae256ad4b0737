#pragma once
// The one texture every UI picture comes from: the generated sprites and the glyphs of every
// font size in use, packed on shelves. Keeping them in one texture lets a whole frame of UI
// go to the renderer as one batch. When it fills up it doubles (up to kMaxSize) or, at the
// largest size, starts again empty; either way its generation changes and everything placed
// in it must be placed again.

#include "platform/engine/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace trifront::ui {

class UiAtlas {
 public:
  static constexpr int kMaxSize = 4096;

  struct Region {
    int x = 0, y = 0, w = 0, h = 0;  // texels
  };

  explicit UiAtlas(int size = 1024);

  // Space for a w*h picture, with a transparent gutter around it; nothing when full.
  std::optional<Region> Allocate(int w, int h);
  // Copies rows of w*h RGBA texels into a region.
  void Write(const Region& region, const uint8_t* rgba);
  // Makes room: doubles the size or, at the largest, empties the atlas. Placements are lost.
  void MakeRoom();

  int Size() const { return size; }
  uint32_t Generation() const { return generation; }
  Vec2 Uv(float x, float y) const { return {x / static_cast<float>(size), y / static_cast<float>(size)}; }

  const std::vector<uint8_t>& Pixels() const { return pixels; }
  bool Dirty() const { return dirty; }
  void MarkUploaded() { dirty = false; }

 private:
  struct Shelf {
    int y = 0, height = 0, cursor = 0;
  };
  void Reset(int newSize);

  int size = 0;
  uint32_t generation = 0;
  bool dirty = true;
  int nextShelfY = 0;
  std::vector<Shelf> shelves;
  std::vector<uint8_t> pixels;
};

}  // namespace trifront::ui
