/*
 * Measures seconds since each SteadyClock was built and guards the three settings the game may
 * change: a refused value is logged and the old one stays in force.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Log.h"

#include <cmath>

namespace trifront {

double SteadyClock::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Time::SetTimeScale(float scale) {
  // The negated test is true for NaN as well as for negatives; isfinite is left to catch infinity.
  if (!(scale >= 0) || !std::isfinite(scale)) {
    Log::Error("time scale {} is not a number of 0 or more; keeping {}", scale, v.timeScale);
    return;
  }
  v.timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::Error("fixed step {} s is not above 0; keeping {} s", seconds, v.fixedDeltaTime);
    return;
  }
  v.fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::Error("longest counted frame {} s is not above 0; keeping {} s", seconds, v.maximumDeltaTime);
    return;
  }
  v.maximumDeltaTime = seconds;
}

}  // namespace trifront
