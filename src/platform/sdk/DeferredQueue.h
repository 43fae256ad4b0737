#pragma once
// Work an SDK backend hands back to the game later, on the main thread, from the engine's
// frame: the way a real SDK raises its events. Work posted during a frame, or between two
// frames, runs in the next frame at the earliest, so an event is never raised from inside
// the call that caused it.

#include <cstdint>
#include <functional>
#include <vector>

namespace trifront {

class DeferredQueue {
 public:
  // Runs fn in the first Run of a later frame at which at least delaySeconds of real time
  // have passed since now.
  void Post(std::function<void()> fn, double now, double delaySeconds = 0);
  // Marks the start of a frame: what was posted before it may run in this frame's Run.
  void BeginFrame() { ++frame; }
  // Runs what is due, by due time and then posting order. Work posted meanwhile waits.
  void Run(double now);
  size_t Pending() const { return items.size(); }
  void Clear() { items.clear(); }

 private:
  struct Item {
    double due;
    uint64_t postedFrame;
    uint64_t order;
    std::function<void()> fn;
  };
  std::vector<Item> items, running;
  uint64_t frame = 0;
  uint64_t order = 0;
};

}  // namespace trifront
