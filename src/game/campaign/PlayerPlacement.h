#pragma once
// Moving the player's rig at once (a level's start, a spawn): through its first-person
// controller when it has one, so the capsule and its speed follow, else by its transform.

#include "platform/engine/Math.h"

namespace trifront {

class SceneObject;

void PlacePlayer(SceneObject& player, const Vec3& feet);

}  // namespace trifront
