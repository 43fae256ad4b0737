#pragma once
// An entry point for UI and animation events that hides `canvas`.

#include "platform/engine/Registry.h"

namespace trifront {

class CanvasDisabler : public Component {
  TRIFRONT_COMPONENT(CanvasDisabler)
 public:
  ObjectHandle canvas;

  void DisableCanvs();
};

}  // namespace trifront
