/*
 * Drives a character from a frame countdown: when it runs out, a new target, a new countdown and a
 * new state are drawn together. Each update then checks the ground, turns towards the target,
 * blends the animation and moves the character controller. The fall speed is carried from frame to
 * frame in fallvelocity, apart from the steering, which only works in the horizontal plane.
 */
#include "game/enemies/Enemy.h"

#include "platform/anim/LegacyAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"

namespace trifront {

TRIFRONT_REGISTER(Enemy, Component) {
  type.Field("GravityMult", &Enemy::GravityMult);
  type.Field("Slip", &Enemy::Slip);
  type.Field("fallvelocity", &Enemy::fallvelocity);
  type.Field("moveDirection", &Enemy::moveDirection);
  type.Field("Myself", &Enemy::Myself);
  type.Field("Speed", &Enemy::Speed);
  type.Field("footstepSound", &Enemy::footstepSound);
  type.Field("targetPosition", &Enemy::targetPosition);
  type.Field("timethink", &Enemy::timethink);
  type.Field("RunPose", &Enemy::RunPose);
  type.Field("IdlePose", &Enemy::IdlePose);
  type.Field("state", &Enemy::state);
  type.Field("characterController", &Enemy::characterController);
  type.Field("DistanceToGround", &Enemy::DistanceToGround);
  type.Field("isGrounded", &Enemy::isGrounded);
}

namespace {

// A vector shorter than a millionth gives zero instead of a division by almost nothing; OnUpdate
// relies on that zero to detect that the target is reached.
Vec3 Normalised(const Vec3& v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : Vec3(0);
}

// Normalised linear interpolation along the shorter arc.
Quat Nlerp(const Quat& from, Quat to, float t) {
  // q and -q are the same rotation; flipping the sign when the dot product is negative keeps the
  // blend from going the long way round.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

// Values set in the editor win; the fallbacks only fill empty handles. Myself has to be filled
// before it is dereferenced for the idle pose.
void Enemy::OnStart() {
  if (!Myself) Myself = &Object();
  if (!characterController) characterController = GetComponent<CharacterController>();
  if (auto* animation = Myself->GetComponent<anim::LegacyAnimation>()) animation->PlayQueued(IdlePose);
}

// The controller's own contact flag is asked first, and the ray is the fallback. Without a
// collider the answer is false, so fallvelocity keeps falling.
bool Enemy::GroundCheck() const {
  const Collider* collider = GetComponent<Collider>();
  if (!collider) return false;
  if (const CharacterController* cc = characterController.Get(); cc && cc->IsGrounded()) return true;
  const PhysicsSystem* physics = GetEngine().GetSystem<PhysicsSystem>();
  if (!physics) return false;
  QueryFilter filter;
  filter.ignore = &Object();
  RaycastHit hit;
  const Vec3 centre = collider->GetTransform().TransformPoint(collider->center);
  // With the default DistanceToGround the ray reaches 0.2 m below the collider's centre; the
  // filter keeps it from hitting this object.
  return physics->Raycast(centre, Vec3(0, -1, 0), hit, DistanceToGround + 0.1f, filter);
}

void Enemy::CrossFade(const std::string& pose) {
  SceneObject* self = Myself.Get();
  if (auto* animation = self ? self->GetComponent<anim::LegacyAnimation>() : nullptr) {
    // Called every frame, so a pose that is already playing must not have its fade started again.
    if (!animation->IsPlaying(pose)) animation->CrossFade(pose, kCrossFadeSeconds);
  }
}

void Enemy::OnUpdate() {
  const float dt = GetTime().deltaTime;
  Random& random = GetRandom();
  // The countdown starts at 0, so the first update already decides. It counts frames, not seconds:
  // 300 lasts about 5 s at 60 frames per second and 10 s at 30.
  if (timethink <= 0) {
    targetPosition = Vec3(random.Range(-200, 200), 0, random.Range(-200, 200));
    timethink = random.Range(100, 500);
    // The upper bound is exclusive: 0 or 1, with equal chance.
    state = random.Range(0, 2);
  } else {
    --timethink;
  }
  isGrounded = GroundCheck();

  Transform& t = GetTransform();
  // Taking its own height makes the direction flat, so the character doesn't tilt. The turn below
  // also runs while it stands idle.
  targetPosition.y = t.Position().y;
  const Vec3 toTarget = Normalised(targetPosition - t.Position());
  if (toTarget != Vec3(0)) t.SetRotation(Nlerp(t.Rotation(), math::LookRotation(toTarget), dt * kTurnRate));

  if (state == 0) {
    CrossFade(RunPose);
    // At 60 frames per second and Slip 10, about a sixth of the way to the new direction is
    // covered each frame.
    moveDirection = glm::mix(moveDirection, toTarget, dt * Slip);
  } else {
    CrossFade(IdlePose);
    moveDirection = Vec3(0);
  }
  // Set after the steering, which would otherwise blend or clear the vertical part.
  moveDirection.y = fallvelocity;
  if (CharacterController* cc = characterController.Get()) cc->Move(moveDirection * Speed * dt);
  if (!isGrounded) fallvelocity -= kGravity * GravityMult * dt;
}

}  // namespace trifront
