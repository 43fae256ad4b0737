#pragma once
// Seedable random numbers with the game's rules: an integer range excludes its maximum, a
// float range includes both bounds. The generator is our own so that a seed gives the same
// numbers on every platform and standard library.

#include <cstdint>

namespace trifront {

class Random {
 public:
  explicit Random(uint64_t seed = 0x7472696672ull) { Seed(seed); }

  void Seed(uint64_t seed);

  // Uniform in [min, max); returns min when the range is empty.
  int Range(int min, int max);
  // Uniform in [min, max], both included; the bounds may come in either order.
  float Range(float min, float max);
  // Uniform in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

  uint64_t Next();

 private:
  uint64_t state[2];
};

}  // namespace trifront
