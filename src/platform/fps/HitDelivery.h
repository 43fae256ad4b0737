#pragma once
// Handing a hit to what was struck, in this order:
// 1. the message "RecordhitByEnemyID" with the attacker id to the struck object itself (a
//    soldier's hit zone books its attacker before it is hurt);
// 2. the Hit message to the nearest object, from the struck one up through its parents, with
//    a component that receives it (a body part's collider hurts the soldier above it).
// Returns false when nothing took the hit (a wall).

namespace trifront {
class SceneObject;
}

namespace trifront::fps {

struct Hit;

bool DeliverHit(SceneObject& struck, const Hit& hit);

// The nearest active object, from `struck` up, with a component that receives Hit; null
// when none.
SceneObject* FindHitTarget(SceneObject& struck);

}  // namespace trifront::fps
