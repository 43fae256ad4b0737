/*
 * Mixes data word by word into a running state, then folds in the total length and scrambles the
 * result.
 */
#include "platform/engine/ContentHash.h"

#include <cstring>

namespace trifront {

namespace {
constexpr uint64_t kMul = 0x9fb21c651e98df25ull;

uint64_t Mix(uint64_t h, uint64_t word) {
  h ^= word * kMul;
  h = (h << 29) | (h >> 35);
  return h * 0xbf58476d1ce4e5b9ull;
}
}  // namespace

ContentHash& ContentHash::Add(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  length += size;
  // Eight bytes at a time; the tail is packed into one last word.
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    state = Mix(state, word);
  }
  if (i < size) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, size - i);
    // A tail has 1 to 7 bytes; its size goes into the top byte, so trailing zeros still count.
    // Each Add packs its own tail, so "ab" hashes differently from "a" then "b".
    state = Mix(state, word ^ (uint64_t(size - i) << 56));
  }
  return *this;
}

uint64_t ContentHash::Value() const {
  uint64_t z = Mix(state, length);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace trifront
