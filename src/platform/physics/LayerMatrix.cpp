/*
 * Writes each layer pair into both layers' masks, so the matrix stays symmetric whichever layer is
 * asked.
 */
#include "platform/physics/LayerMatrix.h"

#include "platform/engine/Log.h"

namespace trifront {

void LayerMatrix::Set(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Error("layer collision {} / {}: layers are 0..{}; nothing changed", a, b, kLayerCount - 1);
    return;
  }
  const auto ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
  if (collide) {
    masks[ia] |= 1u << ib;
    masks[ib] |= 1u << ia;
  } else {
    // Parting 2 and 5 clears bit 5 of mask 2 and bit 2 of mask 5.
    masks[ia] &= ~(1u << ib);
    masks[ib] &= ~(1u << ia);
  }
}

}  // namespace trifront
