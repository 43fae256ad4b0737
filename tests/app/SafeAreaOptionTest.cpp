// trifront --safe-area L,T,R,B: the insets that widgets keep clear of.

#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

using testing::RunProcess;
using testing::TempDir;

// Zero and fractional insets pass, as 12.5 shows. Three or five numbers, a negative, 5000, nan,
// letters and an empty field between two commas each end the run with exit code 2.
TEST(SafeAreaOption, FourPixelCountsAreTakenAndAnythingElseIsAUsageError) {
  struct Case {
    const char* insets;
    int exitCode;
  };
  for (const Case c : {Case{"110,0,110,40", 0}, Case{"0,0,0,0", 0}, Case{"12.5,0,0,0", 0}, Case{"110,0,110", 2},
                       Case{"110,0,110,40,5", 2}, Case{"-1,0,0,0", 2}, Case{"5000,0,0,0", 2}, Case{"nan,0,0,0", 2},
                       Case{"a,b,c,d", 2}, Case{"1,,2,3", 2}}) {
    TempDir dir;
    const auto result = RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--headless", "--frames", "1", "--profile",
                                    dir.File("profile.db"), "--safe-area", c.insets});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.insets << ": " << result.err;
    // Another bad option could also give exit code 2, so the message must name the form this one
    // expects.
    if (c.exitCode == 2) {
      EXPECT_NE(result.err.find("LEFT,TOP,RIGHT,BOTTOM"), std::string::npos) << result.err;
    }
  }
}

}  // namespace
}  // namespace trifront
