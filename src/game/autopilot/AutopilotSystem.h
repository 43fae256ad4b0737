#pragma once
// The computer player (--autopilot): each frame, after the input layer has read the frame's
// events, it perceives the scene (AutopilotPerception), decides (AutopilotBrain) and drives
// the player only through the player's input actions, as the on-screen controls would: the
// move stick, the look area's turn, the fire, run, reload, jump, crouch, aim and next-weapon
// buttons, and a finger on the HUD's own buttons (held to plant a bomb, tapped to detonate).
// It changes no game state itself. Its random numbers are its own, so a seed repeats a run.
// Once the mission has a result it lets go of everything and rests.

#include "game/autopilot/AutopilotBrain.h"
#include "game/autopilot/AutopilotPerception.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Random.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <string_view>

namespace trifront {

class Engine;

class AutopilotSystem : public EngineSystem {
 public:
  AutopilotSystem(Engine& engine, uint64_t seed, AimSettings aim = {});

  void BeginFrame() override;
  void OnSceneUnloading(Scene& scene) override;

  const AutopilotPerception& Perception() const { return perception; }
  const AutopilotBrain& Brain() const { return brain; }

 private:
  void Hold(std::string_view control, bool& held, bool want);
  void Tap(std::string_view control, bool& pressed, bool want);
  void LetGo();
  void Touch(const ObjectHandle& button, bool hold);
  bool ButtonCentre(const SceneObject& button, Vec2& at);
  void Finger(input::InputEvent::Type type, Vec2 at);

  Engine& engine;
  Random random;
  AutopilotPerception perception;
  AutopilotBrain brain;
  bool fireHeld = false, runHeld = false;
  bool reloadPressed = false, nextPressed = false, jumpPressed = false, crouchPressed = false, aimPressed = false;
  AutopilotMode lastMode = AutopilotMode::Idle;  // changes are logged
  const SceneObject* lastGoal = nullptr;          // compared only: changes are logged
  static constexpr int kFinger = 9;  // the pointer id of its touches, above a hand's fingers
  ObjectHandle touching;             // the button its finger holds down
  Vec2 touchAt{0};
};

}  // namespace trifront
