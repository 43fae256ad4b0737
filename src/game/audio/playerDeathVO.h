#pragma once
// Kept so scenes that carry it load; it does nothing.

#include "platform/engine/Registry.h"

namespace trifront {

class playerDeathVO : public Component {
  TRIFRONT_COMPONENT(playerDeathVO)
};

}  // namespace trifront
