#include "platform/fps/RangeTarget.h"

#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(RangeTarget, DamageableObject) {
  type.Field("standUpSeconds", &RangeTarget::standUpSeconds);
  type.Field("travel", &RangeTarget::travel);
  type.Field("speed", &RangeTarget::speed);
}

void RangeTarget::OnCreate() {
  DamageableObject::OnCreate();
  home = GetTransform().LocalPosition();
  upright = GetTransform().LocalRotation();
}

void RangeTarget::Die() {
  DamageableObject::Die();
  ++timesDown;
  downFor = 0;
}

void RangeTarget::OnUpdate() {
  const float dt = GetTime().deltaTime;
  Transform& t = GetTransform();
  const float length = glm::length(travel);
  if (length > 1e-3f && downFor < 0) {
    phase = std::fmod(phase + speed * dt, 2 * length);
    const float along = phase < length ? phase : 2 * length - phase;
    t.SetLocalPosition(home + travel * (along / length));
  }
  if (downFor < 0) return;
  downFor += dt;
  // Tips over backwards (away from the shooter, who faces +Z) in a fifth of a second, then
  // stands up again.
  const float fall = std::min(downFor / 0.2f, 1.0f);
  const float rise = standUpSeconds > 0 ? std::clamp((downFor - standUpSeconds) / 0.3f, 0.0f, 1.0f) : 1;
  t.SetLocalRotation(upright * glm::angleAxis(glm::radians(80.0f * fall * (1 - rise)), Vec3(1, 0, 0)));
  if (rise >= 1) {
    downFor = -1;
    Revive();
    // A headshot put the head out; it stands up whole.
    for (Collider* c : GetComponentsInChildren<Collider>(true)) c->SetEnabled(true);
  }
}

}  // namespace trifront::fps
