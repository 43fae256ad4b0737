/*
 * Pins down Random's two Range overloads, whose upper bound is excluded for integers and allowed
 * for floats, and the repeatability of a seed. Each test seeds its own generator, so the draws
 * repeat from run to run.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace trifront {
namespace {

TEST(Random, IntegersExcludeTheMaximumAndCoverTheRange) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // The values are -2, -1, 0, 1 and 2; 3 is left out.
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed integer range yields its first argument.
  EXPECT_EQ(r.Range(7, 7), 7);
  EXPECT_EQ(r.Range(7, 3), 7);
  // Extreme bounds do not overflow.
  for (int i = 0; i < 100; ++i) {
    const int v = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
  }
}

TEST(Random, FloatsIncludeBothBounds) {
  Random r(2);
  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = r.Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(r.Range(0.5f, 0.5f), 0.5f);
  const float swapped = r.Range(2.0f, 1.0f);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 2.0f);
}

TEST(Random, ASeedGivesTheSameNumbers) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // Single draws may coincide, so one difference in 100 is enough.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace trifront
