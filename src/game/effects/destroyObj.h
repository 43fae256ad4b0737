#pragma once
// Kept so scenes that carry it load; it does nothing.

#include "platform/engine/Registry.h"

namespace trifront {

class destroyObj : public Component {
  TRIFRONT_COMPONENT(destroyObj)
};

}  // namespace trifront
