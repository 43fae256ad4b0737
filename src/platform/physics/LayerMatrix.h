#pragma once
// Which of the 32 layers meet which: symmetric, every pair meets by default.

#include "platform/engine/SceneObject.h"

#include <array>
#include <cstdint>

namespace trifront {

class LayerMatrix {
 public:
  LayerMatrix() { masks.fill(0xffffffffu); }

  // Layers outside 0..31 are logged and ignored.
  void Set(int a, int b, bool collide);
  bool Collides(int a, int b) const { return (masks[Index(a)] >> Index(b)) & 1u; }
  // Bit n set: `layer` meets layer n.
  uint32_t Mask(int layer) const { return masks[Index(layer)]; }

 private:
  static size_t Index(int layer) { return static_cast<size_t>(layer) & (kLayerCount - 1); }
  std::array<uint32_t, kLayerCount> masks{};
};

}  // namespace trifront
