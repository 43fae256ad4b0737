/*
 * Steps the spin towards its resting rate, then applies one turn per frame, so the speed follows
 * the frame rate.
 */
#include "game/effects/SpinLogic.h"

#include <glm/gtc/quaternion.hpp>

namespace trifront {

namespace {
constexpr float kRest = 0.5f, kEase = 0.05f, kDegreesPerUnit = 1.1f;
}

TRIFRONT_REGISTER(SpinLogic, Component) {
  type.Field("f_lastX", &SpinLogic::f_lastX);
  type.Field("f_difX", &SpinLogic::f_difX);
  type.Field("f_steps", &SpinLogic::f_steps);
  type.Field("i_direction", &SpinLogic::i_direction);
  type.Field("rotSpeed", &SpinLogic::rotSpeed);
}

void SpinLogic::OnUpdate() {
  if (f_difX > kRest) f_difX -= kEase;
  // Runs after the step down, so a value that step carries below 0.5 is raised again in the same
  // frame.
  if (f_difX < kRest) f_difX += kEase;
  const float degrees = f_difX * static_cast<float>(i_direction) * kDegreesPerUnit;
  Transform& t = GetTransform();
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), -math::kUp));
}

}  // namespace trifront
