#pragma once
// Kept so that soldiers saved with it still load; it does nothing.

#include "platform/engine/Registry.h"

namespace trifront {

class EnemyMaterialController : public Component {
  TRIFRONT_COMPONENT(EnemyMaterialController)
};

}  // namespace trifront
