#pragma once
// A stand-alone character that wanders: every few hundred frames it picks a random point of
// the 400 m square round the origin and either runs towards it or stands idle.

#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

#include <string>

namespace trifront {

class CharacterController;

class Enemy : public Component {
  TRIFRONT_COMPONENT(Enemy)
 public:
  static constexpr float kGravity = 90;        // metres per second squared, times GravityMult
  static constexpr float kTurnRate = 5;        // per second: share of the turn made each second
  static constexpr float kCrossFadeSeconds = 0.3f;

  float GravityMult = 1;
  float Slip = 10;                  // steering responsiveness, per second
  float fallvelocity = 0;           // metres per second, upwards positive
  Vec3 moveDirection{0};
  ObjectHandle Myself;              // carries the animation; the own object when empty
  float Speed = 3;                  // metres per second
  ClipRef footstepSound;            // editor data; nothing plays it
  Vec3 targetPosition{0};
  int timethink = 0;                // frames left until the next decision
  std::string RunPose = "Run";
  std::string IdlePose = "Idle";
  int state = 0;                    // 0 run, 1 idle
  Handle<CharacterController> characterController;
  float DistanceToGround = 0.1f;    // metres below the collider's centre that count as ground
  bool isGrounded = false;

  void OnStart() override;
  void OnUpdate() override;

 private:
  bool GroundCheck() const;
  void CrossFade(const std::string& pose);
};

}  // namespace trifront
