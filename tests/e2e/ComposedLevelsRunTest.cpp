// Composed levels are played like the hand-made ones: the computer player wins a sample of
// them headless, one of each environment (waves of soldiers, a sniper level), carrying the
// assault rifle a player who has come this far has bought. The whole set is checked by
// tools/levels-check; this sample keeps the run short.

#include "e2e/GameRun.h"

namespace trifront::testing {
namespace {

constexpr int kAssaultRifle = 4;

class ComposedLevelsRunTest : public GameRun {
 protected:
  ProcessResult Run(std::vector<std::string> flags) {
    std::vector<std::string> argv = {TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", ProfilePath()};
    argv.insert(argv.end(), flags.begin(), flags.end());
    return RunProcess(argv, {"TRIFRONT_CACHE=" + dir.File("cache")});
  }
};

TEST_F(ComposedLevelsRunTest, TheComputerPlayerWinsASampleOfComposedLevels) {
  // A first start writes the profile's defaults; then the rifle is bought and in hand.
  ASSERT_EQ(Run({"--frames", "3"}).exitCode, 0);
  SetInt(keys::kIsAK47, 1);
  SetInt(keys::kEW, kAssaultRifle);
  const char* const levels[] = {"campaign:pool:21", "campaign:tunnel:28", "campaign:forest:45"};
  for (const char* level : levels) {
    SCOPED_TRACE(level);
    const ProcessResult run = Run({"--play", level, "--autopilot", "--seed", "1", "--seconds", "900"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("result: victory ", 0), 0u) << run.out;
  }
}

}  // namespace
}  // namespace trifront::testing
