/*
 * Drives the player's body from the PlayerEventHandler's input. OnCreate finds the parts and hooks
 * crouch and jump, whose listeners set the crouched flag and the upward velocity that OnUpdate
 * works with. An update polls input, turns, eases the height, steers the velocity and moves the
 * CharacterController, then tells the camera about landing and motion. Yaw is applied before the
 * forward and right directions are read, so movement follows this frame's turn.
 */
#include "platform/fps/FirstPersonController.h"

#include "platform/engine/Time.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(FirstPersonController, Component) {
  type.Field("walkSpeed", &FirstPersonController::walkSpeed);
  type.Field("runSpeed", &FirstPersonController::runSpeed);
  type.Field("crouchSpeed", &FirstPersonController::crouchSpeed);
  type.Field("zoomSpeedScale", &FirstPersonController::zoomSpeedScale);
  type.Field("acceleration", &FirstPersonController::acceleration);
  type.Field("airControl", &FirstPersonController::airControl);
  type.Field("jumpHeight", &FirstPersonController::jumpHeight);
  type.Field("gravity", &FirstPersonController::gravity);
  type.Field("standHeight", &FirstPersonController::standHeight);
  type.Field("crouchHeight", &FirstPersonController::crouchHeight);
  type.Field("eyeBelowTop", &FirstPersonController::eyeBelowTop);
  type.Field("heightChangeSpeed", &FirstPersonController::heightChangeSpeed);
}

void FirstPersonController::OnCreate() {
  body = GetComponent<CharacterController>();
  hub = GetComponent<PlayerEventHandler>();
  eyes = GetComponentInChildren<PlayerCamera>(true);
  yaw = GetTransform().EulerAngles().y;
  ApplyHeight(standHeight);
  PlayerEventHandler* h = hub.Get();
  if (!h) return;
  h->Crouch.AddStartListener([this] { crouched = true; });
  // Crouch cannot be stopped by request while something overhead blocks standing up.
  h->Crouch.AddStopCondition([this] { return CanStand(); });
  h->Crouch.AddStopListener([this] { crouched = false; });
  // Ground is tested first, so a jump request in the air does not end the crouch. A crouched
  // player must manage to stand before the jump starts.
  h->Jump.AddStartCondition([this] { return IsGrounded() && (!crouched || hub->Crouch.TryStop()); });
  // The launch speed that gravity uses up at jumpHeight: gravity 20 and height 1 give about 6.3
  // m/s.
  h->Jump.AddStartListener([this] { velocity.y = std::sqrt(2 * gravity * jumpHeight); });
}

bool FirstPersonController::IsGrounded() const {
  const CharacterController* c = body.Get();
  return c && c->IsGrounded();
}

void FirstPersonController::ApplyHeight(float h) {
  height = h;
  if (CharacterController* c = body.Get()) {
    // A capsule cannot be shorter than its two end caps. The centre at half height keeps its
    // bottom at the object's origin.
    c->height = std::max(h, 2 * c->radius);
    c->center = {0, c->height / 2, 0};
  }
  if (PlayerCamera* e = eyes.Get()) e->SetEyeHeight(h - eyeBelowTop);
}

bool FirstPersonController::CanStand() const {
  const CharacterController* c = body.Get();
  auto* physics = GetEngine().GetSystem<PhysicsSystem>();
  if (!c || !physics) return true;
  const float grow = standHeight - height;
  if (grow <= 1e-3f) return true;
  // Sweep the top of the capsule up by what it would grow, a little narrower than it is.
  const float r = c->radius * 0.9f;
  // Centre of the capsule's upper cap, one radius below its top.
  const Vec3 top = GetTransform().Position() + Vec3(0, height - c->radius, 0);
  RaycastHit hit;
  QueryFilter filter;
  filter.ignore = &Object();
  return !physics->SphereCast(top, r, {0, 1, 0}, hit, grow + c->skinWidth, filter);
}

void FirstPersonController::SetYaw(float degrees) {
  // fmod keeps the sign, so yaw stays between -360 and 360: 370 becomes 10 and -370 becomes -10.
  yaw = std::fmod(degrees, 360.0f);
  GetTransform().SetEulerAngles({0, yaw, 0});
}

void FirstPersonController::Teleport(const Vec3& feet) {
  GetTransform().SetPosition(feet);
  velocity = {0, 0, 0};
  if (auto* physics = GetEngine().GetSystem<PhysicsSystem>()) physics->SyncTransforms();
}

void FirstPersonController::OnUpdate() {
  CharacterController* c = body.Get();
  PlayerEventHandler* h = hub.Get();
  const float dt = GetTime().deltaTime;
  // With no time passing, input is not polled either.
  if (!c || !h || dt <= 0) return;
  h->Poll();

  SetYaw(yaw + h->lookInput.x);

  // Height: toward crouch or stand.
  const float wantHeight = crouched ? crouchHeight : standHeight;
  if (height != wantHeight) {
    const float step = heightChangeSpeed * dt;
    ApplyHeight(height < wantHeight ? std::min(height + step, wantHeight) : std::max(height - step, wantHeight));
  }

  // Wanted horizontal velocity.
  Vec2 move = h->moveInput;
  // Keeps diagonal input from being faster: (1, 1) has length 1.41 and is cut to 1, while shorter
  // input keeps its size.
  if (glm::length(move) > 1) move = glm::normalize(move);
  // Running needs at least half forward input; ending it here lets the speed below drop in the
  // same frame.
  if (h->Run.Active() && move.y < 0.5f) h->Run.ForceStop();
  float speed = crouched ? crouchSpeed : h->Run.Active() ? runSpeed : walkSpeed;
  if (h->Zoom.Active()) speed *= zoomSpeedScale;
  speed *= std::clamp(speedScale, 0.1f, 2.0f);
  const Vec3 forward = GetTransform().Forward(), right = GetTransform().Right();
  const Vec3 wanted = (right * move.x + forward * move.y) * speed;
  const bool grounded = c->IsGrounded();
  const float accel = acceleration * (grounded ? 1 : airControl) * dt;
  Vec3 flat{velocity.x, 0, velocity.z};
  const Vec3 change = Vec3(wanted.x, 0, wanted.z) - flat;
  const float len = glm::length(change);
  // Velocity changes by at most accel per frame: acceleration 40 over 0.02 s allows 0.8 m/s. A
  // zero change takes the first branch, which avoids dividing by zero.
  flat += len <= accel ? change : change / len * accel;

  // Vertical: gravity; on the ground a small push down keeps the feet on slopes and steps.
  if (grounded && velocity.y <= 0 && !h->Jump.Active()) {
    velocity.y = -2;
  } else {
    // Falling speed is capped at 50.
    velocity.y = std::max(velocity.y - gravity * dt, -50.0f);
  }
  velocity.x = flat.x;
  velocity.z = flat.z;
  const unsigned flags = c->Move(velocity * dt);
  // Hitting a ceiling ends the rise, so the player does not hang there until gravity uses up the
  // speed.
  if (flags & kCollidedAbove && velocity.y > 0) velocity.y = 0;

  const bool nowGrounded = c->IsGrounded();
  // Remembers the fastest fall while airborne, because velocity.y is reset to -2 on the ground.
  if (!nowGrounded) fallSpeed = std::max(fallSpeed, -velocity.y);
  if (nowGrounded && !wasGrounded) {
    if (PlayerCamera* e = eyes.Get()) e->Land(fallSpeed);
    h->Jump.ForceStop();
    fallSpeed = 0;
  }
  // Covers a jump that never left the ground, for which the landing branch above does not run.
  if (nowGrounded && h->Jump.Active() && velocity.y <= 0) h->Jump.ForceStop();
  wasGrounded = nowGrounded;
  if (PlayerCamera* e = eyes.Get()) {
    const Vec3 v = c->Velocity();
    e->SetMotion(std::sqrt(v.x * v.x + v.z * v.z), nowGrounded);
  }
}

}  // namespace trifront::fps
