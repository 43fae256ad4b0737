#pragma once
// Lets a control show or hide any object: the menu's buttons move between panels by
// hiding the one they are on and showing the next.

#include "platform/engine/Registry.h"

namespace trifront {

class PanelSwitch : public Component {
  TRIFRONT_COMPONENT(PanelSwitch)
 public:
  void Show(SceneObject* panel);
  void Hide(SceneObject* panel);
};

}  // namespace trifront
