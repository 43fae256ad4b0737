// The numbers of the command line: read whole and exactly, or refused.

#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TrifrontExecutable.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

using testing::RunProcess;
using testing::TempDir;

// None of these may be wrapped, clamped or taken as NaN (a NaN stop time never ends).
TEST(NumberOptions, NumbersOutOfRangeOrNotFiniteAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold, and would wrap
  // to 0; -1 would wrap to the largest seed. 2.5 frames must not be cut to 2. A bad --dt or --seed
  // comes with a valid --frames, so only the number under test is at fault.
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds: expected a number of seconds above 0"},
      {{"--seconds", "inf"}, "--seconds: expected"},
      {{"--seconds", "0"}, "--seconds: expected"},
      {{"--frames", "1", "--dt", "nan"}, "--dt: expected a number of seconds from 0.0001 to 1"},
      {{"--frames", "1", "--dt", "2"}, "--dt: expected"},
      {{"--frames", "99999999999999999999"}, "--frames: expected a whole number from 1 to"},
      {{"--frames", "-5"}, "--frames: expected"},
      {{"--frames", "2.5"}, "--frames: expected"},
      {{"--frames", "1", "--seed", "18446744073709551616"}, "--seed: expected a whole number from 0 to"},
      {{"--frames", "1", "--seed", "-1"}, "--seed: expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    TempDir dir;
    // The headless flag and a profile of its own keep a case harmless even if its number were
    // accepted by mistake.
    std::vector<std::string> argv = {kTrifront, "--headless", "--profile", dir.File("profile.db")};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto result = RunProcess(argv);
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
  }
}

TEST(NumberOptions, TheLargestNumbersInRangeAreTaken) {
  TempDir dir;
  // The seed is 2^64 - 1 and --dt sits exactly on its upper limit of 1, so both bounds are
  // inclusive. Two frames let the run end by itself.
  const auto result = RunProcess({kTrifront, "--headless", "--profile", dir.File("profile.db"), "--frames", "2",
                                  "--dt", "1", "--seed", "18446744073709551615"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

}  // namespace
}  // namespace trifront
