/*
 * Turns one seed into a repeatable sequence: Next advances a shared two-word state and both Range
 * methods scale its output, so the order of calls decides the results.
 */
#include "platform/engine/Random.h"

namespace trifront {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  state[0] = SplitMix(seed);
  state[1] = SplitMix(seed);
}

// xorshift128+
uint64_t Random::Next() {
  uint64_t s1 = state[0];
  const uint64_t s0 = state[1];
  state[0] = s0;
  s1 ^= s1 << 23;
  state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return state[1] + s0;
}

int Random::Range(int min, int max) {
  // Returns before Next, so an empty range leaves the sequence where it was.
  if (max <= min) return min;
  // Subtracts in 64 bits: the full int range spans 4294967295, more than an int holds.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift maps 32 random bits onto the span without a modulo bias worth noticing.
  const uint64_t r = (Next() >> 32) * span >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

float Random::Range(float min, float max) {
  // Dividing by 2^53 - 1 lets unit reach exactly 1.
  const double unit = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
  const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * unit;
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  // Narrowing to float can round past a bound, hence the clamps.
  float f = static_cast<float>(v);
  if (f < lo) f = lo;
  if (f > hi) f = hi;
  return f;
}

}  // namespace trifront
