#pragma once
// A place the computer player has to go, found by its perception in the scene. Enemies are
// not goals (they are contacts); goals are the places that make the mission move on: wave
// triggers, keys, the next waypoint of a route, bomb plant spots, the detonation spot, the
// exit door's zone and weapons lying ready to take, scanned in AutopilotPerception::ScanGoals. Some are done by standing in
// them (the door), some by a HUD button offered there (held to plant, tapped to detonate).

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace trifront {

enum class GoalKind {
  WaveTrigger,     // walk in to wake a group of soldiers
  Key,             // walk in to pick it up
  Waypoint,        // the route's next one: walk through it
  PlantSpot,       // walk in and hold the plant button until the bar is full
  DetonationSpot,  // walk in and tap the detonate button
  ExitDoor,        // stand in the open zone until the door opens
  WeaponPickUp,    // walk in to take the weapon lying there, with its rounds
};

struct AutopilotGoal {
  GoalKind kind = GoalKind::WaveTrigger;
  Vec3 position{0};    // metres, on or near the floor
  float reach = 0.8f;  // metres from position that count as there
  int priority = 0;    // higher first; the nearest among equals
  ObjectHandle object;  // what it stands for; gone means done
  ObjectHandle button;  // the HUD button offered while the player is in it, when shown
  bool hold = false;    // the button is held (else tapped)
};

}  // namespace trifront
