/*
 * Converts the system's time to local calendar fields and builds a zone-free local time from them,
 * to the second.
 */
#include "game/economy/SystemWallClock.h"

#include <ctime>

namespace trifront {

WallClock::LocalTime SystemWallClock::Now() const {
  using namespace std::chrono;
  const std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 1 give February 2024.
  const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                            day{static_cast<unsigned>(local.tm_mday)}};
  return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

}  // namespace trifront
