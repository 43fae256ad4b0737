#pragma once
// Kept so that scenes carrying it load; it does nothing.

#include "platform/engine/Registry.h"

namespace trifront {

class AchievementsManagersScript : public Component {
  TRIFRONT_COMPONENT(AchievementsManagersScript)
};

}  // namespace trifront
