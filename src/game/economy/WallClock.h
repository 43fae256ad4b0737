#pragma once
// The device's wall clock in local time, to the second, for waits that run on while the game
// is closed (the daily bonus). The app installs one as an engine service; without one the
// system's clock is read. Stored times are text "YYYY-MM-DD HH:MM:SS", read back the same way.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace trifront {

class Engine;

class WallClock {
 public:
  using LocalTime = std::chrono::local_seconds;

  virtual ~WallClock() = default;
  virtual LocalTime Now() const = 0;

  // The engine's clock, or the system's when none is installed.
  static const WallClock& Of(const Engine& engine);

  static std::string Format(LocalTime time);
  // Nothing when the text is not a date and time in Format's form (ranges checked).
  static std::optional<LocalTime> Parse(std::string_view text);
};

}  // namespace trifront
