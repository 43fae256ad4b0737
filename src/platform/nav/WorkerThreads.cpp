/*
 * Starts up to count - 1 helper threads, runs the same work on the calling thread, then joins the
 * helpers.
 */
#include "platform/nav/WorkerThreads.h"

#include "platform/engine/Log.h"

#include <system_error>
#include <vector>

namespace trifront {

int WorkerThreads::Run(int count, const std::function<void()>& work, Starter start) {
  std::vector<std::thread> pool;
  pool.reserve(count > 1 ? size_t(count - 1) : 0);
  for (int i = 1; i < count; ++i) {
    try {
      pool.push_back(start(work));
    } catch (const std::system_error& e) {
      // When start i fails, i - 1 helpers and the caller remain, which makes i threads.
      Log::Info("{} of {} worker threads started ({}); the rest of the work runs on those", i, count, e.what());
      break;
    }
  }
  work();
  for (std::thread& t : pool) t.join();
  return int(pool.size()) + 1;
}

}  // namespace trifront
