#pragma once
// A place the computer player has to go, found by its perception in the scene. Soldiers are
// not goals (they are contacts); goals are the places that make the mission move on: wave
// triggers today, and each objective kind (bomb spots, doors, keys, waypoints) as it comes,
// scanned in AutopilotPerception::ScanGoals.

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace trifront {

enum class GoalKind {
  WaveTrigger,  // walk in to wake a group of soldiers
  Objective,    // an objective's spot: walk to it
};

struct AutopilotGoal {
  GoalKind kind = GoalKind::WaveTrigger;
  Vec3 position{0};    // metres, on or near the floor
  float reach = 0.8f;  // metres from position that count as there
  int priority = 0;    // higher first; the nearest among equals
  ObjectHandle object;  // what it stands for; gone means done
};

}  // namespace trifront
