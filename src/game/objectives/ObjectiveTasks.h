#pragma once
// What the player has still to do for the objectives of the level being played, read from
// the scene for a computer player that perceives it. Nothing here changes game state; the
// list is made fresh on each call (it allocates: call it when goals are rescanned, not in a
// steady frame). Only active objectives count, so the levels not chosen add nothing.

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

#include <vector>

namespace trifront {

class Engine;

enum class ObjectiveAction {
  Walk,         // walk into the volume (a key, the route's next waypoint)
  HoldPlant,    // stand in the plant spot and hold `button` until the spot is gone
  TapDetonate,  // stand in the detonation spot and tap `button`
  Stand,        // stand in the door's zone until the door opens
};

struct ObjectiveTask {
  ObjectiveAction action = ObjectiveAction::Walk;
  Vec3 position{0};       // metres: the volume's place on the floor
  float reach = 0.5f;     // metres from `position` that are well inside the volume
  ObjectHandle object;    // the objective's object; gone or hidden means done
  ObjectHandle button;    // the HUD button to hold or tap, shown while the player is inside
};

// In the order they are best done: keys and the route's next waypoint, bombs to plant, the
// detonation (once the bombs are in), the exit door (once the last soldier is dead).
std::vector<ObjectiveTask> PendingObjectives(const Engine& engine);

}  // namespace trifront
