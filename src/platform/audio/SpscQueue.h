#pragma once
// A bounded, lock-free queue between exactly one producer thread and one consumer thread.
// Neither side allocates or waits: Push fails when the queue is full, Pop when it is empty.

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace trifront {

template <class T, size_t Capacity>
class SpscQueue {
  static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");
  static_assert(std::is_trivially_copyable_v<T>, "items are copied without constructors");

 public:
  // Producer only.
  bool Push(const T& item) {
    const size_t t = tail.load(std::memory_order_relaxed);
    if (t - head.load(std::memory_order_acquire) == Capacity) return false;
    items[t & (Capacity - 1)] = item;
    tail.store(t + 1, std::memory_order_release);
    return true;
  }

  // Consumer only.
  bool Pop(T& item) {
    const size_t h = head.load(std::memory_order_relaxed);
    if (h == tail.load(std::memory_order_acquire)) return false;
    item = items[h & (Capacity - 1)];
    head.store(h + 1, std::memory_order_release);
    return true;
  }

  // Either side; exact only when the other side is idle.
  size_t Size() const { return tail.load(std::memory_order_acquire) - head.load(std::memory_order_acquire); }

 private:
  std::array<T, Capacity> items{};
  alignas(64) std::atomic<size_t> head{0};  // next item to pop, written by the consumer
  alignas(64) std::atomic<size_t> tail{0};  // next slot to fill, written by the producer
};

}  // namespace trifront
