#pragma once
// Named actions and what drives them, as config.json's "input" section gives them
// (BindingParser.h has the format). Plain data: the input system reads it.

#include "platform/engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace trifront::input {

// Game controller buttons and axes, by their SDL numbers.
enum class PadButton { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
                       DpadUp, DpadDown, DpadLeft, DpadRight, Count };
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
// Mouse buttons by their SDL numbers (1 left); the wheel and motion after them.
enum class MouseControl { None, Left, Middle, Right, X1, X2, WheelUp, WheelDown, Motion, Count };
enum class Stick { Left, Right };

// What an action reads as.
//   Button: held or not, with the frame it went down and up.
//   Axis:   a value in [-1, 1] (a trigger, one stick axis, a pair of keys).
//   Vector: a direction of length <= 1, +x right, +y up or forward (a stick, four keys).
//   Delta:  a relative movement this frame in pixels, +x right, +y up (mouse motion, a
//           stick turned into motion at stickSpeed, a look-area drag).
enum class ActionKind { Button, Axis, Vector, Delta };

struct Binding {
  enum class Device { Key, Mouse, PadButton, PadAxis, Stick, Touch };
  Device device = Device::Key;
  std::string name;        // Key: lower-case SDL key name; Touch: the on-screen control's name
  unsigned modifiers = 0;  // Key: InputEvent::kShift | kCtrl | kAlt that must be held with it
  int code = 0;            // MouseControl, PadButton, PadAxis or Stick
  float sign = 1;          // PadAxis: -1 reads the axis's negative half
  Vec2 direction{1, 0};    // what a held button adds to an Axis (x) or Vector action
};

struct ActionSpec {
  std::string name;
  ActionKind kind = ActionKind::Button;
  std::vector<Binding> bindings;
  float deadZone = 0.2f;    // Axis, Vector, Delta: stick and axis readings below this count as 0 [0, 1)
  float pressPoint = 0.5f;  // Button: an axis drives it while past this (0, 1]
  float stickSpeed = 900;   // Delta: pixels a second at full stick tilt [>= 0]
  float mouseScale = 1;     // Delta: pixels per pixel of mouse motion
};

// An action by its place in InputBindings::actions; -1 names none.
struct ActionId {
  int index = -1;
};

struct InputBindings {
  std::vector<ActionSpec> actions;
  const ActionSpec* Find(std::string_view name) const {
    for (const ActionSpec& a : actions) {
      if (a.name == name) return &a;
    }
    return nullptr;
  }
};

}  // namespace trifront::input
