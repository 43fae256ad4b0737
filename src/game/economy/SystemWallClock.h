#pragma once
// The operating system's clock in the device's time zone.

#include "game/economy/WallClock.h"

namespace trifront {

class SystemWallClock final : public WallClock {
 public:
  LocalTime Now() const override;
};

}  // namespace trifront
