#pragma once
// Work shared out over threads side by side, the caller's own among them. A thread that the
// system cannot start leaves its share to the others: fewer threads, never a failed build or
// a terminated process.

#include <functional>
#include <thread>

namespace trifront {

class WorkerThreads {
 public:
  using Starter = std::thread (*)(const std::function<void()>& work);

  // Runs `work` on up to `count` threads (the caller's included) and returns, once every
  // one has finished, how many ran it. `work` takes its items from a shared counter, so it
  // does the whole job on any number of threads.
  static int Run(int count, const std::function<void()>& work, Starter start = &Start);

  static std::thread Start(const std::function<void()>& work) { return std::thread(work); }
};

}  // namespace trifront
