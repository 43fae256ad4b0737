#pragma once
// A 64-bit hash of bytes, fast enough to checksum a cached file on every load. Not for
// security: it tells a stale or damaged file from a good one.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace trifront {

class ContentHash {
 public:
  ContentHash& Add(const void* data, size_t size);
  template <class T>
  ContentHash& AddValue(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Add(&value, sizeof(T));
  }
  ContentHash& AddText(std::string_view text) {
    AddValue(text.size());
    return Add(text.data(), text.size());
  }
  uint64_t Value() const;

  static uint64_t Of(const void* data, size_t size) { return ContentHash().Add(data, size).Value(); }

 private:
  uint64_t state = 0x9e3779b97f4a7c15ull;
  uint64_t length = 0;
};

}  // namespace trifront
