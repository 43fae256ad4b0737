#pragma once
// Fades and locks a whole subtree: its alpha multiplies every graphic below it; with
// interactable false no control below it reacts; with blocksRaycasts false touches pass
// through every graphic below it to what lies underneath. Groups nest by multiplying and
// and-ing unless ignoreParentGroups is set.

#include "platform/ui/UiBehaviour.h"

namespace trifront {
class SceneObject;
}

namespace trifront::ui {

class CanvasGroup : public UiBehaviour {
  TRIFRONT_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;  // [0, 1]
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  Role UiRole() const override { return Role::Group; }

  // What the enabled groups on `object` and its ancestors allow.
  static bool AllowInteraction(const SceneObject& object);
};

}  // namespace trifront::ui
