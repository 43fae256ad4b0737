#include "platform/nav/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <system_error>

namespace trifront {
namespace {

std::atomic<int> started{0};

// Starts the first thread asked for and then fails, as a system out of threads does.
std::thread StartOnlyOne(const std::function<void()>& work) {
  if (started++ > 0) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  return std::thread(work);
}

TEST(WorkerThreads, AThreadThatCannotStartLeavesItsShareToTheOthers) {
  started = 0;
  std::atomic<int> next{0}, done{0};
  auto work = [&] {
    while (next.fetch_add(1) < 1000) ++done;
  };
  EXPECT_EQ(WorkerThreads::Run(6, work, &StartOnlyOne), 2);
  EXPECT_EQ(done.load(), 1000);
}

TEST(WorkerThreads, OneOrFewerRunsOnTheCallersThread) {
  int runs = 0;
  EXPECT_EQ(WorkerThreads::Run(1, [&] { ++runs; }), 1);
  EXPECT_EQ(WorkerThreads::Run(0, [&] { ++runs; }), 1);
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace trifront
