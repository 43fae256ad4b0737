/*
 * Picks one object at random from a list filled through its registered field.
 */
#include "game/enemies/EnemyManager.h"

#include "platform/engine/Random.h"

namespace trifront {

TRIFRONT_REGISTER(EnemyManager, Component) { type.Field("Enemies", &EnemyManager::Enemies); }

SceneObject* EnemyManager::GetEnemy() const {
  // Leaves early because an empty list has no valid index to draw.
  if (Enemies.empty()) return nullptr;
  return Enemies[GetRandom().Range(0, static_cast<int>(Enemies.size()))].Get();
}

}  // namespace trifront
