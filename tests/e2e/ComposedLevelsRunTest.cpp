// Composed levels are played like the hand-made ones: the computer player wins a sample of
// them headless, one of each environment with waves, and a sniper level. The whole set is
// checked by tools/levels-check; this sample keeps the run short.

#include "e2e/GameRun.h"

namespace trifront::testing {
namespace {

class ComposedLevelsRunTest : public GameRun {};

TEST_F(ComposedLevelsRunTest, TheComputerPlayerWinsASampleOfComposedLevels) {
  const char* const levels[] = {"campaign:pool:21", "campaign:tunnel:28", "campaign:forest:45"};
  for (const char* level : levels) {
    SCOPED_TRACE(level);
    const ProcessResult run = RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", ProfilePath(),
                                          "--play", level, "--autopilot", "--seed", "1", "--seconds", "900"},
                                         {"TRIFRONT_CACHE=" + dir.File("cache")});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("result: victory ", 0), 0u) << run.out;
  }
}

}  // namespace
}  // namespace trifront::testing
