/*
 * Run takes the due items out of the queue before calling them, so a callback can Post more work
 * without disturbing the loop.
 */
#include "platform/sdk/DeferredQueue.h"

#include <algorithm>
#include <iterator>

namespace trifront {

void DeferredQueue::Post(std::function<void()> fn, double now, double delaySeconds) {
  items.push_back({now + std::max(0.0, delaySeconds), frame, order++, std::move(fn)});
}

void DeferredQueue::Run(double now) {
  if (items.empty()) return;
  running.clear();
  // An item posted in frame 3 first qualifies once BeginFrame makes frame 4; the 1e-9 absorbs
  // rounding in the summed times.
  auto due = [&](const Item& i) { return i.postedFrame < frame && i.due <= now + 1e-9; };
  const auto split = std::stable_partition(items.begin(), items.end(), [&](const Item& i) { return !due(i); });
  std::move(split, items.end(), std::back_inserter(running));
  items.erase(split, items.end());
  std::sort(running.begin(), running.end(),
            [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Item& i : running) i.fn();
  running.clear();
}

}  // namespace trifront
