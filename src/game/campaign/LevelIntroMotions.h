#pragma once
// The first level's intro motions, defined when the program starts, in the space of the
// intro's object, which stands where the player starts, facing +z:
// - `LevelIntro::kIntroMotion` moves the child "Camera" from in front of the player's soldier
//   round his right side and into his eyes (1.66 m up) and calls, in this order,
//   TriggerIdleAnimation, PlayBreathingSoundEffect, SwitchToFirstPerson with LeaveFigure,
//   JumpOnFloorSoundEffect and, at its end, EndIntro;
// - the controller `LevelIntro::kFigureController` stands the soldier with his rifle low until
//   the trigger "Idle1", then looks left and right, raises the rifle, and stands again.

namespace trifront {

// Defines the motions and the controller; true when the controller can be played.
bool DefineLevelIntroMotions();

}  // namespace trifront
