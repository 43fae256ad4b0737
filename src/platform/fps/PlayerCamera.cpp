/*
 * Turns look input, walking, landings, recoil and blasts into one local position and rotation for
 * the eyes. OnUpdate advances whatever needs the frame's time step: pitch, field of view, bob, dip
 * and shake time. OnLateUpdate then only combines that state and writes it to the transform and
 * the camera. Land, GroundStomp, Kick and SetMotion merely leave values behind for those two
 * steps.
 */
#include "platform/fps/PlayerCamera.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

namespace {
constexpr float kShakeSeconds = 0.25f;
constexpr float kDipStiffness = 90;  // spring of the landing dip, per second squared
}  // namespace

TRIFRONT_REGISTER(PlayerCamera, Component) {
  type.Field("renderingFieldOfView", &PlayerCamera::renderingFieldOfView);
  type.Field("defaultFieldOfView", &PlayerCamera::defaultFieldOfView);
  type.Field("zoomSpeed", &PlayerCamera::zoomSpeed);
  type.Field("minPitch", &PlayerCamera::minPitch);
  type.Field("maxPitch", &PlayerCamera::maxPitch);
  type.Field("bobAmount", &PlayerCamera::bobAmount);
  type.Field("bobStride", &PlayerCamera::bobStride);
  type.Field("landingDip", &PlayerCamera::landingDip);
  type.Field("shakeAmount", &PlayerCamera::shakeAmount);
  type.Field("blastSound", &PlayerCamera::blastSound);
  type.Field("footsteps", &PlayerCamera::footsteps);
  type.Operation("GroundStomp", &PlayerCamera::GroundStompOnce);
}

void PlayerCamera::OnCreate() {
  camera = GetComponent<render::Camera>();
  hub = Object().GetComponentInParent<PlayerEventHandler>();
  eyeHeight = GetTransform().LocalPosition().y;
  renderingFieldOfView = std::clamp(renderingFieldOfView, 1.0f, 179.0f);
  if (auto* system = GetEngine().GetSystem<FpsSystem>()) {
    // The callback captures a handle instead of this, so it can check that the camera still exists
    // when a blast goes off.
    const Handle<PlayerCamera> self(this);
    system->onBlastNear = [self](const ExplosionSpec& blast) {
      if (PlayerCamera* eyes = self.Get()) eyes->HearBlast(blast.center, blast.shakeRadius);
    };
  }
}

void PlayerCamera::HearBlast(const Vec3& centre, float shakeRadius) {
  const float distance = glm::length(GetTransform().Position() - centre);
  if (!std::isfinite(distance)) return;
  // Strength falls off linearly to zero at the radius: 5 m from a blast of radius 20 it is 1.5 *
  // 0.75 = 1.125.
  if (shakeRadius > 0 && distance < shakeRadius) GroundStomp(1.5f * (1 - distance / shakeRadius), 2);
  AudioSource* source = Object().GetComponentInParent<AudioSource>();
  // The sound is not limited by the shake radius: full volume within 12 m, then fading to a floor
  // of 0.15 from 63 m on.
  if (source && blastSound) source->PlayOneShot(blastSound, std::clamp(1.2f - distance / 60, 0.15f, 1.0f));
}

PlayerEventHandler* PlayerCamera::Hub() const { return hub.Get(); }

void PlayerCamera::SetPitch(float degrees) { pitch = std::clamp(degrees, minPitch, maxPitch); }

float PlayerCamera::ViewPitch() const {
  // Recoil is added to a copy, so the view recovers to where the player aimed; the second clamp
  // keeps a kick from passing the pitch limits.
  return std::clamp(pitch + recoilPitch.At(GetTime().time), minPitch, maxPitch);
}

float PlayerCamera::ViewYawOffset() const { return recoilYaw.At(GetTime().time); }

void PlayerCamera::Kick(float pitchDegrees, float yawDegrees, double atTime, float recovery) {
  recoilPitch.Kick(pitchDegrees, atTime, recovery);
  recoilYaw.Kick(yawDegrees, atTime, recovery);
}

void PlayerCamera::GroundStomp(float strength, int repeat) {
  if (!std::isfinite(strength) || strength <= 0) return;
  // Overlapping jolts take the larger strength and the longer time instead of adding up, so a
  // burst of blasts cannot build an ever wilder shake.
  shakeStrength = std::max(shakeStrength, strength);
  shakeLeft = std::max(shakeLeft, kShakeSeconds * static_cast<float>(std::max(repeat, 1)));
}

void PlayerCamera::Land(float fallSpeed) {
  if (!std::isfinite(fallSpeed) || fallSpeed < 2) return;
  // With the default landingDip a 10 m/s landing adds 1.2 m/s downward, which from rest dips the
  // eyes about 4.7 cm after a tenth of a second. Above roughly 16.7 m/s the push grows no further.
  dipVelocity -= std::min(fallSpeed * 0.12f, 2.0f) * landingDip / 0.12f;
}

void PlayerCamera::OnUpdate() {
  const float dt = GetTime().deltaTime;
  if (PlayerEventHandler* h = Hub()) {
    h->Poll();
    SetPitch(pitch + h->lookInput.y);
    // The field of view eases to the zoom, then stays put for a scope to set it.
    const bool zoomed = h->Zoom.Active() && zoomFieldOfView > 0;
    const float target = zoomed ? zoomFieldOfView : defaultFieldOfView;
    if (!zoomed) zoomSettled = false;
    if (!zoomSettled) {
      // The exponential makes the easing independent of frame rate: at zoomSpeed 10 a 20 ms frame
      // closes about 18% of the gap.
      renderingFieldOfView += (target - renderingFieldOfView) * (1 - std::exp(-zoomSpeed * dt));
      if (std::fabs(renderingFieldOfView - target) < 0.05f) {
        renderingFieldOfView = target;
        // Settles only while zoomed; unzoomed, the easing keeps running and pulls back any value
        // set from outside.
        zoomSettled = zoomed;
      }
    }
  }
  // Bob by distance walked, eased in and out with the ground speed.
  const float wanted = onGround ? std::min(speed / 4.0f, 1.5f) : 0;
  bobWeight += (wanted - bobWeight) * (1 - std::exp(-8 * dt));
  const float before = bobPhase;
  bobPhase = std::fmod(bobPhase + speed * dt / bobStride * glm::two_pi<float>(), glm::two_pi<float>());
  // A footfall at each low point of the bob: twice a cycle.
  const bool stepped = (before < glm::pi<float>()) != (bobPhase < glm::pi<float>());
  if (stepped && onGround && speed > 1 && !footsteps.empty()) {
    if (AudioSource* source = Object().GetComponentInParent<AudioSource>()) {
      // Louder with speed: 0.49 at 4 m/s, reaching the 0.7 cap at 7.5 m/s.
      source->PlayOneShot(footsteps[nextStep % footsteps.size()], std::clamp(0.25f + speed * 0.06f, 0.3f, 0.7f));
    }
    ++nextStep;
  }
  // The dip is a stiff, critically damped spring that settles without ringing. It is stepped
  // by its exact solution: a plain step of it grows without bound once a frame is longer than
  // about 0.1 s (a hitch), until the eyes are not a number.
  const float w = std::sqrt(kDipStiffness);
  const float decay = std::exp(-w * dt);
  // Needs the velocity and the dip from before this step, so it is computed ahead of both
  // assignments.
  const float drift = dipVelocity + w * dip;
  dipVelocity = (dipVelocity - w * drift * dt) * decay;
  dip = std::clamp((dip + drift * dt) * decay, -landingDip * 1.5f, landingDip);
  shakeLeft = std::max(0.0f, shakeLeft - dt);
  // Without this reset the maximum in GroundStomp would give a later weak jolt the strength of an
  // old strong one.
  if (shakeLeft <= 0) shakeStrength = 0;
}

void PlayerCamera::OnLateUpdate() {
  const float t = static_cast<float>(GetTime().time);
  Vec3 offset{0, eyeHeight + dip, 0};
  // Height moves at twice the phase, once per step, while the sideways sway takes a whole cycle of
  // two steps.
  offset.y += bobAmount * bobWeight * std::sin(bobPhase * 2);
  offset.x += bobAmount * 0.6f * bobWeight * std::sin(bobPhase);
  float roll = 0;
  if (shakeLeft > 0) {
    // The shake holds its full strength until its last 0.25 s and then fades linearly.
    const float k = shakeStrength * std::min(shakeLeft / kShakeSeconds, 1.0f);
    offset += Vec3(std::sin(t * 71), std::sin(t * 89 + 1), std::sin(t * 53 + 2)) * (shakeAmount * k);
    roll = 2.5f * k * std::sin(t * 61);
  }
  if (deathTilt > 0) {
    const float k = std::clamp(deathTilt, 0.0f, 1.0f);
    // Smooth ease with no jerk at either end. It is mixed in after bob and shake, so at full tilt
    // neither shows in height or roll any more.
    const float ease = k * k * (3 - 2 * k);
    offset.y = glm::mix(offset.y, 0.25f, ease);
    roll = glm::mix(roll, 75.0f, ease);
  }
  GetTransform().SetLocalPosition(offset);
  GetTransform().SetLocalEulerAngles({-ViewPitch(), ViewYawOffset(), roll});
  if (render::Camera* c = camera.Get()) c->fieldOfView = renderingFieldOfView;
}

}  // namespace trifront::fps
