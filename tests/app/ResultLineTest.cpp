// The result line of a headless --play run, which tools read field by field.

#include "app/ResultLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trifront {
namespace {

TEST(ResultLine, OneLineWithEveryField) {
  struct Case {
    MissionOutcome outcome;
    PlayTarget target;
    double seconds;
    MissionStats stats;
    const char* line;
  } cases[] = {
      {MissionOutcome::Victory, {0, 1, 3}, 84.25, {9, 2, 131},
       "result: victory mode=campaign env=pool level=3 sim_s=84.2 kills=9 headshots=2 shots=131"},
      {MissionOutcome::Defeat, {0, 2, 12}, 30.06, {1, 0, 40},
       "result: defeat mode=campaign env=tunnel level=12 sim_s=30.1 kills=1 headshots=0 shots=40"},
      {MissionOutcome::None, {0, 3, 100}, 900, {},
       "result: timeout mode=campaign env=forest level=100 sim_s=900.0 kills=0 headshots=0 shots=0"},
      {MissionOutcome::None, {1, 3, 2}, 0.01, {},
       "result: timeout mode=tdm env=forest level=2 sim_s=0.0 kills=0 headshots=0 shots=0"},
      // A clock that reads nothing sensible still gives a number a tool can read.
      {MissionOutcome::None, {0, 1, 1}, -0.01, {}, "result: timeout mode=campaign env=pool level=1 sim_s=0.0 kills=0 headshots=0 shots=0"},
      {MissionOutcome::None, {0, 1, 1}, NAN, {}, "result: timeout mode=campaign env=pool level=1 sim_s=0.0 kills=0 headshots=0 shots=0"},
  };
  for (const Case& c : cases) {
    RunResult r;
    r.outcome = c.outcome;
    r.target = c.target;
    r.simSeconds = c.seconds;
    r.stats = c.stats;
    EXPECT_EQ(FormatResultLine(r), c.line);
  }
}

}  // namespace
}  // namespace trifront
