#pragma once
// One input happening of a frame, as the window (or a test, or the script driver) reported
// it. Positions are in drawable pixels with the origin at the top-left corner, whatever the
// window's DPI scale.

#include "platform/engine/Math.h"

#include <string>

namespace trifront::input {

struct InputEvent {
  enum class Type {
    PointerDown, PointerUp, PointerMove,  // mouse (pointerId 0) and fingers (1..)
    Wheel,                                // delta: wheel steps, +y away from the user
    KeyDown, KeyUp,                       // key: SDL key name ("Escape", "W", "Left Shift")
    Text,                                 // text: UTF-8 typed while text input is on
    PadButtonDown, PadButtonUp,           // button: SDL game controller button; key: its name
    PadAxis,                              // axis: SDL game controller axis; value in [-1, 1]
    Quit,                                 // the window was asked to close
    Resized,                              // position: the new drawable size in pixels
    FocusLost, FocusGained,               // the window lost or got the keyboard's focus
  };

  static constexpr unsigned kShift = 1, kCtrl = 2, kAlt = 4;

  Type type = Type::PointerMove;
  int pointerId = 0;  // 0 = mouse, touches 1..
  Vec2 position{0, 0};  // pixels, top-left origin
  Vec2 delta{0, 0};     // pixels moved since the last event of this pointer; wheel steps
  std::string key;
  std::string text;
  int button = 0;  // mouse: 1 left, 2 middle, 3 right; pad: SDL_GameControllerButton
  int axis = 0;
  float value = 0;
  bool repeat = false;    // a key held down, repeated by the system
  unsigned modifiers = 0;  // keys: kShift | kCtrl | kAlt held
  int pad = 0;          // which game controller (SDL joystick instance id)
  // A mouse event while the window holds the mouse for looking (relative mode): it drives
  // actions (mouse buttons, motion), not the UI.
  bool captured = false;
};

}  // namespace trifront::input
