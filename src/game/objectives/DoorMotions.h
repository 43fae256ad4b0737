#pragma once
// The exit door's animator controller "ExitDoor", defined when the program starts: "Closed"
// until the trigger "isOpen", then "Open", which swings the child "Hinge" 100 degrees about
// its vertical axis over a second and holds it there.

namespace trifront {

inline constexpr const char* kDoorController = "ExitDoor";

// Defines the motion and the controller; true when the controller can be played.
bool DefineDoorMotions();

}  // namespace trifront
