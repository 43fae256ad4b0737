#pragma once
// Moves the player: walk, run, crouch, jump and fall on the CharacterController of the same
// object (which climbs steps and slopes), and turns the player's object for the look's yaw.
// The object's position is the player's feet.
//
// Crouching lowers the capsule (and the eyes) to crouchHeight; standing up is refused while
// something is above the head (the Crouch activity's stop condition), so the player cannot
// stand under a low ceiling. Running is the Run activity and only goes forward; it ends when
// the player stops pushing forward. Jump starts on the ground and ends on landing.

#include "platform/engine/Registry.h"

namespace trifront {
class CharacterController;
}

namespace trifront::fps {

class PlayerCamera;
class PlayerEventHandler;

class FirstPersonController : public Component {
  TRIFRONT_COMPONENT(FirstPersonController)
 public:
  float walkSpeed = 4.2f;       // metres per second
  float runSpeed = 6.8f;        // metres per second
  float crouchSpeed = 2.1f;     // metres per second
  float zoomSpeedScale = 0.6f;  // speed while zoomed, as a fraction
  float acceleration = 30;      // metres per second squared on the ground
  float airControl = 0.35f;     // fraction of the acceleration in the air [0, 1]
  float jumpHeight = 1.05f;     // metres
  float gravity = 22;           // metres per second squared
  float standHeight = 1.8f;     // capsule, metres
  float crouchHeight = 1.15f;   // capsule, metres
  float eyeBelowTop = 0.14f;    // metres from the capsule's top to the eyes
  float heightChangeSpeed = 5;  // metres per second the capsule grows or shrinks
  float speedScale = 1;         // set by the weapon in hand (a heavy gun slows the player)

  bool IsGrounded() const;
  bool IsCrouched() const { return crouched; }
  // Capsule height now, metres.
  float Height() const { return height; }
  // Whether the capsule could grow to standHeight where it is.
  bool CanStand() const;
  // Metres per second, world space.
  const Vec3& Velocity() const { return velocity; }
  float Yaw() const { return yaw; }
  void SetYaw(float degrees);
  // Moves the feet to a place at once (spawns, respawns), keeping the look.
  void Teleport(const Vec3& feet);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void ApplyHeight(float h);

  Handle<CharacterController> body;
  Handle<PlayerEventHandler> hub;
  Handle<PlayerCamera> eyes;
  Vec3 velocity{0, 0, 0};
  float yaw = 0;
  float height = 1.8f;
  bool crouched = false;
  bool wasGrounded = true;
  float fallSpeed = 0;
};

}  // namespace trifront::fps
