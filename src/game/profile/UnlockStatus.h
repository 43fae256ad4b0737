#pragma once
// Hides the lock indicator over each owned weapon's button when it starts, and again each time
// its screen opens, so a weapon bought since (in the shop beside it) is free to choose.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class UnlockStatus : public Component {
  TRIFRONT_COMPONENT(UnlockStatus)
 public:
  // Indicators in the editor's order; index 1 has no flag and always stays.
  std::vector<ObjectHandle> locks;

  void OnEnable() override;
};

}  // namespace trifront
