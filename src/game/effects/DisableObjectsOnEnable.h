#pragma once
// Hides every object of `objects` each time its own object is shown.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class DisableObjectsOnEnable : public Component {
  TRIFRONT_COMPONENT(DisableObjectsOnEnable)
 public:
  std::vector<ObjectHandle> objects;

  void OnEnable() override;
};

}  // namespace trifront
