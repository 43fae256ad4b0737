/*
 * Registers the Mood values and the fields and operations of Probe and Beacon under their names,
 * so tests can reach them through the registry.
 */
#include "support/Probe.h"

TRIFRONT_ENUM(trifront::testing::Mood, {"Calm", trifront::testing::Mood::Calm},
              {"Angry", trifront::testing::Mood::Angry}, {"Sleepy", trifront::testing::Mood::Sleepy})

namespace trifront::testing {

TRIFRONT_REGISTER(Probe, Component) {
  // `calls` is not listed: it is the tests' log, not a registered field.
  TRIFRONT_FIELDS(flag, count, speed, label, mood, size, offset, bounds, turn, tint, target, partner, spawn, mesh,
                  onUse, triple, waypoints, team);
  TRIFRONT_OPERATIONS(Use, SetFlag, SetCount, SetSpeed, SetLabel, Follow);
}

TRIFRONT_REGISTER(Beacon, Probe) { TRIFRONT_FIELDS(range); }

}  // namespace trifront::testing
