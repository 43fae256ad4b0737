#include "game/menus/PanelSwitch.h"

namespace trifront {

TRIFRONT_REGISTER(PanelSwitch, Component) {
  type.Operation("Show", &PanelSwitch::Show);
  type.Operation("Hide", &PanelSwitch::Hide);
}

// A binding whose panel is gone (or was never given) does nothing.
void PanelSwitch::Show(SceneObject* panel) {
  if (panel) panel->SetActive(true);
}

void PanelSwitch::Hide(SceneObject* panel) {
  if (panel) panel->SetActive(false);
}

}  // namespace trifront
