/*
 * Schedules the destruction of the object that carries it as soon as it starts.
 */
#include "game/enemies/EnemyBulletAIDestroyer.h"

#include "platform/engine/Engine.h"

namespace trifront {

TRIFRONT_REGISTER(EnemyBulletAIDestroyer, Component) {}

void EnemyBulletAIDestroyer::OnStart() { GetEngine().Destroy(Object(), kLifeSeconds); }

}  // namespace trifront
