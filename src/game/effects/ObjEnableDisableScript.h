#pragma once
// While its own object is shown, `_Object` is hidden, and the other way round.

#include "platform/engine/Registry.h"

namespace trifront {

class ObjEnableDisableScript : public Component {
  TRIFRONT_COMPONENT(ObjEnableDisableScript)
 public:
  ObjectHandle _Object;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace trifront
