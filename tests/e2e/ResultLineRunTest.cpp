// A headless --play run ends with one result line: here the frame limit comes first, so it
// says timeout and the exit code is 3; without --play no result line is printed.

#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace trifront {
namespace {

size_t CountLines(const std::string& text, const std::string& start) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(start, at)) != std::string::npos; at += start.size()) {
    if (at == 0 || text[at - 1] == '\n') ++n;
  }
  return n;
}

TEST(ResultLineRun, TheLimitFirstIsATimeoutWithExitCodeThree) {
  testing::TempDir dir;
  struct Case {
    std::vector<std::string> limit;
    std::string play;
    std::string line;
  } cases[] = {
      {{"--frames", "30"}, "campaign:tunnel:7",
       "result: timeout mode=campaign env=tunnel level=7 sim_s=0.5 kills=0 headshots=0 shots=0\n"},
      // The shots of a second depend on where the level's soldiers stand, so they are not pinned.
      {{"--seconds", "1"}, "campaign:3:2", "result: timeout mode=campaign env=forest level=2 sim_s=1.0 kills=0 headshots=0 shots="},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", dir.File("p.db"),
                                     "--play", c.play, "--autopilot", "--seed", "1"};
    argv.insert(argv.end(), c.limit.begin(), c.limit.end());
    const testing::ProcessResult r = testing::RunProcess(argv, {"TRIFRONT_CACHE=" + dir.File("cache")});
    EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
    if (c.line.ends_with('\n')) {
      EXPECT_EQ(r.out, c.line) << r.err;
    } else {
      const std::string rest = r.out.starts_with(c.line) ? r.out.substr(c.line.size()) : "";
      EXPECT_TRUE(rest.size() >= 2 && rest.back() == '\n' &&
                  std::all_of(rest.begin(), rest.end() - 1, [](char ch) { return ch >= '0' && ch <= '9'; }))
          << r.out << r.err;
    }
  }
  // Without --play a run has no mission to report.
  const testing::ProcessResult plain = testing::RunProcess(
      {TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", dir.File("p.db"), "--frames", "3"},
      {"TRIFRONT_CACHE=" + dir.File("cache")});
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(CountLines(plain.out, "result:"), 0u) << plain.out;
}

}  // namespace
}  // namespace trifront
