#pragma once
// The one line a headless --play run ends with, which tools and tests read:
//   result: victory|defeat|timeout mode=campaign env=pool level=3 sim_s=84.2 kills=9 headshots=2 shots=131
// sim_s is the run's simulated seconds (frames times --dt), with one decimal.

#include "app/PlayTarget.h"
#include "game/campaign/MissionResult.h"

#include <string>

namespace trifront {

struct RunResult {
  MissionOutcome outcome = MissionOutcome::None;  // None: the run's limit came first
  PlayTarget target;
  double simSeconds = 0;
  MissionStats stats;
};

std::string FormatResultLine(const RunResult& result);

}  // namespace trifront
