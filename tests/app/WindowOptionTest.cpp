// trifront --window WxH: the window's size at start.

#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TrifrontExecutable.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

using testing::RunProcess;
using testing::TempDir;

// Both numbers must be there, so "1920x" fails, and a third one is refused rather than ignored. A
// size of 0 or 99999 is out of range even though its form is right.
TEST(WindowOption, ASizeOfTwoNumbersIsTakenAndAnythingElseIsAUsageError) {
  struct Case {
    const char* size;
    int exitCode;
  };
  for (const Case c : {Case{"1920x1080", 0}, Case{"320x240", 0}, Case{"1920", 2}, Case{"1920x", 2}, Case{"0x720", 2},
                       Case{"1920x1080x2", 2}, Case{"99999x720", 2}, Case{"wide", 2}}) {
    TempDir dir;
    const auto result = RunProcess({kTrifront, "--headless", "--frames", "1", "--profile", dir.File("profile.db"),
                                    "--window", c.size});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.size << ": " << result.err;
    // The message must show the expected form, which ties the exit code to this option.
    if (c.exitCode == 2) {
      EXPECT_NE(result.err.find("WIDTHxHEIGHT"), std::string::npos) << result.err;
    }
  }
}

}  // namespace
}  // namespace trifront
