#pragma once
// The player's input as named actions, from the keyboard, game controllers (opened by the
// window layer and reported through the renderer's frame events) and the on-screen controls
// (OnScreenButton, OnScreenStick, TouchLookArea). The mouse is a touch: it works the UI, and
// through on-screen controls the actions.
//
// Actions and their default bindings (keys are SDL key names, case ignored):
//   "Fire"    F                  right trigger, right shoulder
//   "Aim"     Q                  left trigger
//   "Crouch"  C, Left Ctrl       B
//   "Reload"  R                  X
//   "Jump"    Space              A
//   "Grenade" G                  Y, left shoulder
//   "Pause"   P                  Start
//   "Back"    Escape, AC Back    Back
// MoveVector: W A S D and the arrow keys, the left stick, on-screen sticks; length <= 1,
// +x right, +y forward. LookDelta: the right stick (lookSpeed pixels a second at full tilt)
// and look-area drags; pixels this frame, +x right, +y up.
//
// While an input field is being edited, keys type into it and drive no action.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/render/InputEvent.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {
class Engine;
}

namespace trifront::ui {

// SDL game controller buttons and axes, by their SDL numbers.
enum class PadButton { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
                       DpadUp, DpadDown, DpadLeft, DpadRight };
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

namespace actions {
inline constexpr std::string_view kFire = "Fire", kAim = "Aim", kCrouch = "Crouch", kReload = "Reload",
                                  kJump = "Jump", kGrenade = "Grenade", kPause = "Pause", kBack = "Back";
}

struct ActionBinding {
  std::vector<std::string> keys;
  std::vector<PadButton> buttons;
  std::vector<PadAxis> triggers;  // held past half way
};

class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);

  float lookSpeed = 900;      // pixels a second of LookDelta at full right-stick tilt
  float stickDeadZone = 0.2f; // [0, 1)

  // Held now (from any source); became held this frame; was let go this frame. A press and
  // release inside one frame reads as down and up with the action not held. Unknown names
  // read as not held (on-screen buttons may add actions of their own).
  bool Action(std::string_view name) const;
  bool ActionDown(std::string_view name) const;
  bool ActionUp(std::string_view name) const;
  Vec2 MoveVector() const;
  Vec2 LookDelta() const { return look; }

  // Replaces an action's bindings, or adds an action.
  void Bind(std::string name, ActionBinding binding);

  // Raw keys (SDL names, case ignored) and this frame's events from the window.
  bool Key(std::string_view name) const;
  bool KeyDown(std::string_view name) const;
  const std::vector<render::InputEvent>& Events() const;

  // On-screen controls: hold and let go of an action (counted, so two buttons may hold
  // one action), set the on-screen stick, add a look drag for this frame.
  void PressAction(std::string_view name);
  void ReleaseAction(std::string_view name);
  void SetStick(Vec2 value) { stick = value; }
  void AddLook(Vec2 pixelsUp) { look += pixelsUp; }

  // Keys go to an input field, not to actions.
  void SetTextEntry(bool on) { textEntry = on; }

  void BeginFrame() override;

 private:
  struct ActionState {
    ActionBinding binding;
    int virtualHolds = 0;
    bool physical = false;  // held through keys or pads at the end of this frame's events
    bool held = false;
    bool down = false, up = false;
  };
  const ActionState* Find(std::string_view name) const;
  ActionState* Find(std::string_view name);
  bool PhysicalHeld(const ActionBinding& b) const;
  bool PressedThisFrame(const ActionBinding& b) const;
  static std::string Lower(std::string_view s);

  Engine& engine;
  std::map<std::string, ActionState, std::less<>> states;
  std::set<std::string, std::less<>> keysHeld, keysPressed;  // lower case
  std::array<bool, 15> padHeld{};
  std::array<bool, 15> padPressed{};
  std::array<float, 6> axes{};
  Vec2 stick{0, 0};
  Vec2 look{0, 0};
  std::array<float, 6> lastAxes{};
  bool textEntry = false;
};

}  // namespace trifront::ui
