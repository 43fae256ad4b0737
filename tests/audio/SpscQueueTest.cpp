/*
 * Checks a fixed-size queue, first at its limits on one thread, then for order and loss between
 * one pushing and one popping thread.
 */
#include "platform/audio/SpscQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace trifront {
namespace {

TEST(SpscQueue, RefusesWhenFullAndWhenEmpty) {
  SpscQueue<int, 4> q;
  int out = 0;
  EXPECT_FALSE(q.Pop(out));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.Push(i));
  EXPECT_FALSE(q.Push(4));
  EXPECT_TRUE(q.Pop(out));
  EXPECT_EQ(out, 0);
  EXPECT_TRUE(q.Push(4));  // wraps around
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(q.Pop(out));
    EXPECT_EQ(out, i);
  }
  EXPECT_EQ(q.Size(), 0u);
}

TEST(SpscQueue, ItemsCrossThreadsInOrder) {
  SpscQueue<uint64_t, 64> q;
  constexpr uint64_t kCount = 200000;
  std::thread producer([&] {
    for (uint64_t i = 1; i <= kCount;) {
      if (q.Push(i)) ++i;
    }
  });
  uint64_t expected = 1;
  uint64_t item = 0;
  uint64_t outOfOrder = 0;
  while (expected <= kCount) {
    if (!q.Pop(item)) continue;
    // Mismatches are counted and checked once after the join, which keeps 200000 assertions out of
    // the loop that races the producer.
    outOfOrder += item != expected;
    ++expected;
  }
  producer.join();
  EXPECT_EQ(outOfOrder, 0u);
}

}  // namespace
}  // namespace trifront
