/*
 * Reads the view's drag once a frame and applies one shared turn to the active models; a missing
 * view counts as no drag.
 */
#include "game/economy/ShopStandTurner.h"

#include "platform/ui/ModelView.h"

#include <glm/gtc/quaternion.hpp>

namespace trifront {

TRIFRONT_REGISTER(ShopStandTurner, Component) {
  type.Field("view", &ShopStandTurner::view);
  type.Field("models", &ShopStandTurner::models);
  type.Field("degreesPerScreen", &ShopStandTurner::degreesPerScreen);
}

void ShopStandTurner::OnUpdate() {
  const ui::ModelView* v = view.Get();
  const float drag = v ? v->DragThisFrame() : 0;
  if (drag == 0) return;
  // A drag of 0.25 with 360 degrees per screen gives -90 degrees.
  const Quat turn = glm::angleAxis(glm::radians(-drag * degreesPerScreen), math::kUp);
  for (const ObjectHandle& handle : models) {
    SceneObject* model = handle.Get();
    if (!model || !model->ActiveInHierarchy()) continue;
    Transform& t = model->GetTransform();
    // Multiplying on the left turns about the world's axis, however the model is tilted.
    t.SetRotation(turn * t.Rotation());
  }
}

}  // namespace trifront
