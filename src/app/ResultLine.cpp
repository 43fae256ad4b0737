/*
 * Formats a finished run as one line of text, with the outcome first and the rest as name=value
 * pairs.
 */
#include "app/ResultLine.h"

#include <fmt/format.h>

#include <cmath>

namespace trifront {

namespace {
const char* OutcomeWord(MissionOutcome outcome) {
  switch (outcome) {
    case MissionOutcome::Victory: return "victory";
    case MissionOutcome::Defeat: return "defeat";
    case MissionOutcome::None: break;
  }
  // None ends up here, since a run without an outcome was stopped by its limit.
  return "timeout";
}
}  // namespace

std::string FormatResultLine(const RunResult& r) {
  // Never "-0.0" nor "nan": a clock that did not move reads 0.0.
  const double seconds = std::isfinite(r.simSeconds) && r.simSeconds > 0 ? r.simSeconds : 0.0;
  // An environment id out of range leaves nothing after "env=".
  return fmt::format("result: {} mode={} env={} level={} sim_s={:.1f} kills={} headshots={} shots={}",
                     OutcomeWord(r.outcome), ModeWord(r.target.mode), EnvWord(r.target.envId), r.target.level, seconds,
                     r.stats.kills, r.stats.headshots, r.stats.shots);
}

}  // namespace trifront
