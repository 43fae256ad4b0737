#pragma once
// Writes the profile's first-run defaults once, when it starts. Put it in a scene that runs
// before the first mission can be launched.

#include "platform/engine/Registry.h"

#include <string_view>

namespace trifront {

class PrefsStore;
class Random;

class GameplayStatistic : public Component {
  TRIFRONT_COMPONENT(GameplayStatistic)
 public:
  void OnStart() override;

  // Writes the defaults unless the profile is initialised ("v1.0" not 0); the marker goes
  // last, so an interrupted first run is repeated in full. Returns whether it wrote.
  static bool InitialiseProfile(PrefsStore& prefs, Random& random);

  // The name the first run gives ("Guest_" and digits), which the player has not changed.
  static bool IsGuestName(std::string_view name);
};

}  // namespace trifront
