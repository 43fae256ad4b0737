// The computer player wins campaign levels headless, on a fresh profile, within 15 simulated
// minutes: every hand-made level of each environment (placed soldiers and waves, a bomb, the
// exit door, a key, a waypoint route, two bombs, the sniper level, the boss, the finale) and a
// few composed levels, one process each. tools/levels-check plays all of them.

#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>

namespace trifront {
namespace {

// The run's own account of how it went: its mode changes, the last ones last.
std::string AutopilotLines(const std::string& log, size_t most) {
  std::istringstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.find("autopilot:") != std::string::npos || line.find("error") != std::string::npos) lines.push_back(line);
  }
  std::string out;
  for (size_t i = lines.size() > most ? lines.size() - most : 0; i < lines.size(); ++i) out += lines[i] + "\n";
  return out;
}

class AutopilotWins : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(AutopilotWins, TheLevel) {
  const auto [env, level] = GetParam();
  testing::TempDir dir;
  const std::string play = std::string("campaign:") + env + ":" + std::to_string(level);
  const testing::ProcessResult r = testing::RunProcess(
      {TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", dir.File("profile.db"), "--play", play, "--autopilot",
       "-v", "--seed", "1", "--seconds", "900"},
      {"TRIFRONT_CACHE=" + dir.File("cache")});
  const std::string won = std::string("result: victory mode=campaign env=") + env + " level=" + std::to_string(level) + " ";
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.rfind(won, 0), 0u) << r.out << AutopilotLines(r.err, 40);
}

// Hand-made levels 1 to 12 of each environment, from the scripted start to the finale with
// its door and boss, and composed levels from early, middle and last rows of the level table.
INSTANTIATE_TEST_SUITE_P(Sample, AutopilotWins,
                         ::testing::Combine(::testing::Values("pool", "tunnel", "forest"),
                                            ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 25, 60, 100)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace trifront
