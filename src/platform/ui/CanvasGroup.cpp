/*
 * Finds whether an object may react by walking from it towards the root until an enabled group
 * settles the answer; with no such group it may.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace trifront::ui {

TRIFRONT_REGISTER(CanvasGroup, UiBehaviour) {
  type.Field("alpha", &CanvasGroup::alpha);
  type.Field("interactable", &CanvasGroup::interactable);
  type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool CanvasGroup::AllowInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsDestroying() || !c->Type().IsA(StaticType())) continue;
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!g->Enabled()) continue;
      // The lock is tested before ignoreParentGroups: a group with both still refuses, while an
      // interactable one with ignoreParentGroups hides any lock above it.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace trifront::ui
