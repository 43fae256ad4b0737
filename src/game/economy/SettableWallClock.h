#pragma once
// A wall clock set to a given local time that then runs on with the engine's real time, so
// tests and scripted runs (TRIFRONT_CLOCK) can stand at any date and still see seconds pass.

#include "game/economy/WallClock.h"

namespace trifront {

class Time;

class SettableWallClock final : public WallClock {
 public:
  // time: the engine's, which must outlive the clock.
  SettableWallClock(const Time& time, LocalTime start);

  LocalTime Now() const override;
  // From now on reads `time`, running on from here.
  void Set(LocalTime time);

 private:
  const Time& engineTime;
  LocalTime start;
  double realTimeAtStart = 0;  // seconds
};

}  // namespace trifront
