#pragma once
// Work an SDK backend hands back to the game later, on the main thread, from the engine's
// frame: the way a real SDK raises its events. Work never runs in the frame it was posted
// in, so an event is never raised from inside the call that caused it.

#include <cstdint>
#include <functional>
#include <vector>

namespace trifront {

class DeferredQueue {
 public:
  // Runs fn in the first Run of a later frame at which at least delaySeconds of real time
  // have passed since now.
  void Post(std::function<void()> fn, double now, int64_t frame, double delaySeconds = 0);
  // Runs what is due, by due time and then posting order. Work posted meanwhile waits.
  void Run(double now, int64_t frame);
  size_t Pending() const { return items.size(); }
  void Clear() { items.clear(); }

 private:
  struct Item {
    double due;
    int64_t postedFrame;
    uint64_t order;
    std::function<void()> fn;
  };
  std::vector<Item> items, running;
  uint64_t order = 0;
};

}  // namespace trifront
