#pragma once
// The soldier figure's animation: states of procedural poses (SoldierPose.h) driven by
// parameters and triggers, cross-faded, written to the figure's joints. The AI system steps
// every enabled one once a frame; disabling it (the game's switch) freezes the figure.
//
// Parameters: "speed" (metres per second over the ground: idle, walk and run cycles, the
// cycle's rate scaled by it), "crouch", "aim". Triggers: "Fire" (recoil), "Hit" (flinch),
// "isFlyingDeath" (the death fall, played once; later triggers change nothing).
//
// Joints: each is an object whose local rotation this component alone writes (it claims
// them while enabled); the hips' local height is written too.

#include "platform/ai/SoldierPose.h"
#include "platform/engine/Registry.h"

#include <array>
#include <string>
#include <string_view>

namespace trifront {

class SoldierAnimation : public Component {
  TRIFRONT_COMPONENT(SoldierAnimation)
 public:
  ObjectHandle hips, torso, head, armLeft, armRight, legLeft, legRight, shinLeft, shinRight;
  float walkSpeed = 1.6f;        // metres per second at which the walk cycle plays at its rate
  float runSpeed = 4.0f;         // metres per second from which the run cycle plays
  float strideMetres = 1.3f;     // ground covered by one gait cycle at walk
  float fadeSeconds = 0.2f;      // cross-fade between crouching and standing, aiming and not
  float deathSeconds = 0.9f;     // length of the death fall

  void SetFloat(std::string_view name, float value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  // The parameters by name's shortcuts, for the soldier's every frame.
  void SetSpeed(float metresPerSecond) { speed = metresPerSecond > 0 ? metresPerSecond : 0; }
  void SetCrouch(bool on) { crouch = on; }
  void SetAim(bool on) { aim = on; }
  void Trigger(const std::string& name) { SetTrigger(name); }  // for content events
  bool Dying() const { return dying; }
  const SoldierPose& Current() const { return current; }

  // Advances the states by dt seconds and writes the joints.
  void Step(float dt);
  // Adds dt to the time not yet played, and plays it when `now` (far figures are posed less
  // often; the AI system decides).
  void Tick(float dt, bool now);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Write() const;
  std::array<const ObjectHandle*, 9> Joints() const;

  float pendingSeconds = 0;
  float speed = 0;
  bool crouch = false, aim = false;
  float crouchWeight = 0, aimWeight = 0;
  float phase = 0, clock = 0;
  float recoil = 0, flinch = 0;
  bool dying = false;
  float deathTime = 0;
  SoldierPose current;
};

}  // namespace trifront
