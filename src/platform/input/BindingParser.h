#pragma once
// Reads config.json's "input" section into InputBindings:
//
//   "input": { "actions": {
//     "Fire":  { "bindings": ["Key F", "Pad RightShoulder", "Pad RightTrigger", "Touch Fire"] },
//     "Zoom":  { "type": "axis", "positive": ["Key E"], "negative": ["Key Q"], "bindings": ["Pad LeftY"] },
//     "Move":  { "type": "vector", "up": ["Key W"], "down": ["Key S"], "left": ["Key A"], "right": ["Key D"],
//                "bindings": ["Stick Left", "Touch Move"], "deadZone": 0.2 },
//     "Look":  { "type": "delta", "bindings": ["Stick Right", "Mouse Motion", "Touch Look"], "stickSpeed": 900 },
//     ... } }
//
// "type" is "button" (the default), "axis", "vector" or "delta" (InputBindings.h). A binding
// is a device and a name:
//   Key NAME      an SDL key name, case ignored ("Key W", "Key Left Shift", "Key AC Back"),
//                 with modifiers that must be held: "Key Shift+Tab", "Key Ctrl+Alt+R"
//   Mouse NAME    Left, Middle, Right, X1, X2, WheelUp, WheelDown (one frame a step); Motion
//   Pad NAME      a button: A B X Y Back Guide Start LeftStick RightStick LeftShoulder
//                 RightShoulder DpadUp DpadDown DpadLeft DpadRight; or an axis: LeftX LeftY
//                 RightX RightY LeftTrigger RightTrigger (+y is up), "LeftY-" its other half
//   Stick NAME    Left or Right, both axes together
//   Touch NAME    the on-screen control of that name (OnScreenButton, OnScreenStick,
//                 TouchLookArea `control` field)
// What each type takes:
//   button  bindings: keys, mouse buttons and wheel, pad buttons, pad axes (held past
//           "pressPoint", default 0.5), touch buttons
//   axis    bindings: pad axes; "positive" and "negative": keys, mouse and pad buttons;
//           "deadZone" (default 0.2)
//   vector  bindings: sticks, touch sticks; "up", "down", "left", "right": keys, mouse and pad
//           buttons; "deadZone"
//   delta   bindings: sticks (at "stickSpeed" pixels a second, default 900), mouse motion
//           (times "mouseScale", default 1), touch look areas; "deadZone" of the sticks
// A plain key binding matches whatever modifiers are held. One on-screen control drives
// actions of one type only. The actions of ActionNames.h must be there.

#include "platform/content/JsonReader.h"
#include "platform/input/InputBindings.h"

namespace trifront {
class ContentSource;
}

namespace trifront::input {

// False when the section has errors (each reported to `reader`).
bool ParseBindings(const nlohmann::json& section, JsonReader& reader, const JsonCursor& at, InputBindings& out);

// The input section of a content folder's config.json, for tools and tests.
bool ReadBindings(const ContentSource& source, Diagnostics& diagnostics, InputBindings& out);

}  // namespace trifront::input
