/*
 * Activates a group of objects when a collider tagged as the player enters, then destroys its own
 * object.
 */
#include "game/enemies/LevelEnemySpawningDetector.h"

#include "game/flow/SceneUi.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace trifront {

TRIFRONT_REGISTER(LevelEnemySpawningDetector, Component) {
  type.Field("enemies", &LevelEnemySpawningDetector::enemies);
}

void LevelEnemySpawningDetector::OnTriggerEnter(Collider& other) {
  // Another entry may arrive while the destruction is pending; IsDestroying makes it a no-op.
  if (IsDestroying() || !other.Object().CompareTag(kPlayerTag)) return;
  if (!IsShown(enemies)) Show(enemies, true);
  GetEngine().Destroy(Object());
}

}  // namespace trifront
