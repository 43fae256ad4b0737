#pragma once
// While its own object is shown, every object of `ads` is hidden, and the other way round.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class ObjectEnableOrDisableScript : public Component {
  TRIFRONT_COMPONENT(ObjectEnableOrDisableScript)
 public:
  std::vector<ObjectHandle> ads;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace trifront
