/*
 * Chooses the clock that the game reads and turns local times into fixed-width text and back.
 * Format and Parse share one layout, so a change to either must be made in both. Parse checks the
 * layout first, then the digits, then the ranges, and gives nothing at the first failure.
 */
#include "game/economy/WallClock.h"

#include "game/economy/SystemWallClock.h"
#include "platform/engine/Engine.h"

#include <charconv>
#include <cstdio>

namespace trifront {

namespace {
// Reads exactly `digits` digits at text[at].
bool Digits(std::string_view text, size_t at, size_t digits, int& out) {
  if (at + digits > text.size()) return false;
  for (size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  // The result needs no check: the loop has admitted digits only, and the two or four that Parse
  // asks for fit an int.
  std::from_chars(text.data() + at, text.data() + at + digits, out);
  return true;
}
}  // namespace

const WallClock& WallClock::Of(const Engine& engine) {
  if (const WallClock* installed = engine.GetService<WallClock>()) return *installed;
  // Built on first use and shared by later calls, so the returned reference stays valid after this
  // function ends.
  static const SystemWallClock system;
  return system;
}

std::string WallClock::Format(LocalTime time) {
  using namespace std::chrono;
  // Flooring to days rounds towards the past even before 1970, so the time of day left over is
  // never negative.
  const auto midnight = floor<days>(time);
  const year_month_day date{midnight};
  const hh_mm_ss clock{time - midnight};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<WallClock::LocalTime> WallClock::Parse(std::string_view text) {
  using namespace std::chrono;
  // YYYY-MM-DD HH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
      !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Digits alone admit 2024-02-30; date.ok() turns it down.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return local_days{date} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace trifront
