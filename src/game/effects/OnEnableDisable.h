#pragma once
// Fires designer-wired events when its object is shown and hidden.

#include "platform/engine/Registry.h"

namespace trifront {

class OnEnableDisable : public Component {
  TRIFRONT_COMPONENT(OnEnableDisable)
 public:
  Event onEnableEvent;
  Event onDisableEvent;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace trifront
