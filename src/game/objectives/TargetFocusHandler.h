#pragma once
// The target captions' holder: three captions with their backgrounds, kept for the level's
// layout; nothing animates them.

#include "platform/engine/Registry.h"

namespace trifront {

namespace ui {
class Text;
}

class TargetFocusHandler : public Component {
  TRIFRONT_COMPONENT(TargetFocusHandler)
 public:
  Handle<ui::Text> t1Text, t2Text, t3Text;
  ObjectHandle t1Bg, t2Bg, t3Bg;

  void FadeIn() {}  // an entry point for events; it has nothing to do
};

}  // namespace trifront
