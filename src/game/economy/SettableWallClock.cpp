/*
 * Adds the whole real seconds passed since the last Set to the time given there, so the two stored
 * values must change together.
 */
#include "game/economy/SettableWallClock.h"

#include "platform/engine/Time.h"

#include <cmath>

namespace trifront {

SettableWallClock::SettableWallClock(const Time& time, LocalTime start) : engineTime(time) { Set(start); }

WallClock::LocalTime SettableWallClock::Now() const {
  // Rounding down shows a second only once complete: 2.7 s after 10:00:00 reads 10:00:02.
  const auto passed = static_cast<long long>(std::floor(engineTime.realTime - realTimeAtStart));
  return start + std::chrono::seconds{passed};
}

void SettableWallClock::Set(LocalTime time) {
  start = time;
  realTimeAtStart = engineTime.realTime;
}

}  // namespace trifront
