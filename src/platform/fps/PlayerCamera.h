#pragma once
// The player's eyes: the object of the rendering camera, a child of the player's root at eye
// height. It owns the view's pitch (the root turns for yaw), the rendering field of view
// (eased toward the current weapon's zoom while zoomed, then left alone so a scope may set it),
// head bob, the dip on landing, recoil that kicks the view up and recovers, and shakes (the
// ground-stomp event, blasts nearby). One writer: it sets its object's local position and
// rotation every late update. It listens to every blast of the FpsSystem.

#include "platform/engine/Registry.h"
#include "platform/fps/DecayingValue.h"

#include <vector>

namespace trifront::render {
class Camera;
}

namespace trifront::fps {

class PlayerEventHandler;

class PlayerCamera : public Component {
  TRIFRONT_COMPONENT(PlayerCamera)
 public:
  float renderingFieldOfView = 60;  // degrees, what the camera draws with now [1, 179]
  float defaultFieldOfView = 60;    // degrees, unzoomed
  float zoomSpeed = 10;             // how fast the field of view eases, per second
  float minPitch = -80, maxPitch = 80;  // degrees; +up
  float bobAmount = 0.035f;         // metres at walking speed
  float bobStride = 1.7f;           // metres walked per bob cycle (two steps)
  float landingDip = 0.12f;         // metres at a hard landing
  float shakeAmount = 0.06f;        // metres at strength 1
  ClipRef blastSound;               // heard for blasts nearby, on the player's own source
  std::vector<ClipRef> footsteps;   // one at each step on the ground, in turn

  // Degrees; +up. What the player aimed at, recoil not included.
  float Pitch() const { return pitch; }
  void SetPitch(float degrees);
  // The pitch as drawn (recoil included), degrees.
  float ViewPitch() const;
  float ViewYawOffset() const;

  // The zoom the camera eases to while zoomed (0: leave the field of view as it is).
  void SetZoomFieldOfView(float degrees) { zoomFieldOfView = degrees; }
  // The view kicks up by pitchDegrees and aside by yawDegrees at that moment of game time,
  // recovering at `recovery` per second.
  void Kick(float pitchDegrees, float yawDegrees, double atTime, float recovery);
  // The ground-stomp event: a jolt of `strength` (1 a bomb's blast), `repeat` times over
  // 0.25 s each.
  void GroundStomp(float strength, int repeat = 1);
  void GroundStompOnce(float strength) { GroundStomp(strength, 1); }
  // Landed after falling at this speed (metres per second, > 0).
  void Land(float fallSpeed);
  // Bob input: horizontal speed (metres per second) while grounded, eye height (metres).
  void SetMotion(float groundSpeed, bool grounded) { speed = groundSpeed; onGround = grounded; }
  void SetEyeHeight(float metres) { eyeHeight = metres; }
  // The death step: 0 standing, 1 lying on the floor.
  void SetDeathTilt(float amount) { deathTilt = amount; }

  // A blast went off: the view shakes by how near it was, and its sound is heard.
  void HearBlast(const Vec3& centre, float shakeRadius);

  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  PlayerEventHandler* Hub() const;

  Handle<PlayerEventHandler> hub;
  Handle<render::Camera> camera;
  float pitch = 0;
  float zoomFieldOfView = 0;
  bool zoomSettled = false;
  DecayingValue recoilPitch, recoilYaw;
  float speed = 0;
  bool onGround = true;
  float eyeHeight = 1.6f;
  float deathTilt = 0;
  float bobPhase = 0;   // radians
  float bobWeight = 0;  // eases the bob in and out [0, 1]
  size_t nextStep = 0;
  float dip = 0, dipVelocity = 0;  // metres, metres per second
  float shakeLeft = 0, shakeStrength = 0;  // seconds, strength
};

}  // namespace trifront::fps
